"""Design studies of zod9 on a Dask cluster (zod9.run_study with a client).

The variants are cut into chunks, one task each; a worker imports zod9 and
calculates its chunk with the engine in its own process. The study's text
and the base data file's content travel with each task, so the workers need
the module but not the files. Rows come back in variant order; a study
either returns every row or raises zod9.Error.
"""

import math
import uuid

import cloudpickle
import zod9

# The probe runs on workers that may lack this module: it travels by value.
cloudpickle.register_pickle_by_value(__import__(__name__))


def _probe():
    try:
        import zod9 as module  # noqa: F401
    except Exception as error:  # noqa: BLE001 - any failure to load is the answer
        return f"{type(error).__name__}: {error}"
    return None


def _chunk(study, first, count):
    # The engine's functions do not pickle; this travels by value and finds
    # the module on the worker.
    import zod9 as module

    return module._run_chunk(study, first, count, 1)


def _check_workers(client):
    workers = client.scheduler_info().get("workers", {})
    if not workers:
        raise zod9.Error("the Dask cluster has no workers to calculate the study")
    answers = client.run(_probe, on_error="return")
    missing = {}
    for address, answer in answers.items():
        if isinstance(answer, BaseException):
            missing[address] = f"{type(answer).__name__}: {answer}"
        elif answer is not None:
            missing[address] = answer
    if missing:
        listed = "; ".join(f"{a}: {why}" for a, why in sorted(missing.items()))
        raise zod9.Error(
            "Dask workers without the zod9 module (start them with the module on their "
            f"PYTHONPATH): {listed}"
        )
    return sum(w.get("nthreads", 1) for w in workers.values())


def run_study(study, client, chunk_size=None):
    """The rows of a loaded study (zod9._load_study) calculated on client's workers."""
    text, base, base_name, variants, sizing = study
    if sizing:
        # One optimiser run is one sequence of evaluations: nothing to share out.
        return zod9._run_chunk(study, 0, 0, 0)
    threads = _check_workers(client)
    if chunk_size is None:
        # About four chunks per worker thread: a lost chunk costs little and
        # a slow worker does not hold up the end.
        chunk_size = max(1, min(500, math.ceil(variants / (4 * threads))))
    elif int(chunk_size) < 1:
        raise zod9.Error(f"chunk_size {chunk_size}: at least 1")
    chunk_size = int(chunk_size)
    from distributed import KilledWorker

    token = uuid.uuid4().hex
    futures = []
    for k, first in enumerate(range(0, variants, chunk_size)):
        count = min(chunk_size, variants - first)
        futures.append(
            client.submit(
                _chunk, study, first, count, key=f"zod9-study-{token}-{k}", pure=False
            )
        )
    rows = []
    try:
        for future in futures:
            rows.extend(future.result())
    except KilledWorker as error:
        raise zod9.Error(
            f"the study stopped: a chunk of variants killed the workers it ran on ({error})"
        ) from error
    finally:
        client.cancel(futures)
    # Never a silent gap: every variant once, in order.
    numbers = [row["variant"] for row in rows]
    if numbers != list(range(1, variants + 1)):
        raise zod9.Error(
            f"the cluster returned {len(rows)} rows for {variants} variants; the study is incomplete"
        )
    return rows
