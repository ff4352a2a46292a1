#!/usr/bin/env python3
"""The Python module's costs: zod9.calculate() against the engine's own
calculation of the same model (the gearbox example), and a 2000-variant
study on a Dask LocalCluster of 2 worker processes against 1.

    PYTHONPATH=build-release/python /usr/bin/python3 bench/python_module.py

The machine's load is printed with the figures: the cluster's rate depends
on free cores.
"""

import json
import os
import statistics
import sys
import tempfile
import time
from pathlib import Path

import zod9

REPO = Path(__file__).resolve().parents[1]
GEARBOX = REPO / "data" / "examples" / "gearbox_input_shaft.ax9"


def calculate_overhead(rounds=60):
    model = zod9.read(GEARBOX)
    zod9.calculate(model)  # warm
    # Alternated, so that a change of the machine's load hits both alike.
    module, engine = [], []
    for _ in range(rounds):
        start = time.perf_counter()
        zod9.calculate(model)
        module.append(time.perf_counter() - start)
        engine.append(zod9._engine_seconds(model, 1))
    best_module, best_engine = min(module), min(engine)
    print(f"calculate(): best {best_module * 1e3:.2f} ms (median "
          f"{statistics.median(module) * 1e3:.2f} ms); engine alone: best "
          f"{best_engine * 1e3:.2f} ms (median {statistics.median(engine) * 1e3:.2f} ms); "
          f"overhead {100 * (best_module - best_engine) / best_engine:.1f} % (best), "
          f"{100 * (statistics.median(module) / statistics.median(engine) - 1):.1f} % (median)")


def study_rates(variants_a=40, variants_b=50):
    from distributed import Client, LocalCluster

    with tempfile.TemporaryDirectory() as folder:
        study = {
            "base": str(GEARBOX),
            "variables": [
                {"path": "model.sections[2].de0_mm",
                 "range": {"from": 40, "to": 49.75, "steps": variants_a - 1}},
                {"path": "model.sections[3].de0_mm",
                 "range": {"from": 48, "to": 57.8, "steps": variants_b - 1}},
            ],
            "outputs": ["results.mass.shaft_mass_kg",
                        "results.safety.din743.fatigue.s_min"],
        }
        path = Path(folder) / "bench.json"
        path.write_text(json.dumps(study))
        total = variants_a * variants_b
        rates = {}
        for workers in (1, 2):
            with LocalCluster(n_workers=workers, processes=True, threads_per_worker=1,
                              dashboard_address=None) as cluster, Client(cluster) as client:
                small = dict(study, variables=[dict(study["variables"][0],
                                                    range={"from": 40, "to": 41, "steps": 3})])
                (Path(folder) / "warm.json").write_text(json.dumps(small))
                zod9.run_study(Path(folder) / "warm.json", client=client)  # workers load the module
                start = time.perf_counter()
                rows = zod9.run_study(path, client=client)
                seconds = time.perf_counter() - start
                assert len(rows) == total
                rates[workers] = total / seconds
                print(f"{total} variants on {workers} worker(s): {seconds:.1f} s, "
                      f"{rates[workers]:.0f} variants/s")
        print(f"2 workers / 1 worker: {rates[2] / rates[1]:.2f}x")


def main():
    print(f"load average before: {os.getloadavg()}, cores: {os.cpu_count()}")
    calculate_overhead()
    if "--no-cluster" not in sys.argv:
        study_rates()
    print(f"load average after: {os.getloadavg()}")


if __name__ == "__main__":
    main()
