// The Python module zod9: the engine's data files, calculations and design
// studies for scripts and notebooks, with models and results as the data
// of the "/JSON" document.

#include <dlfcn.h>
#include <pybind11/pybind11.h>
#include <pybind11/stl.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <mutex>
#include <sstream>
#include <stdexcept>

#include "shell/ScriptEngine.h"

namespace py = pybind11;
using Json = nlohmann::ordered_json;

namespace {

// Registered as zod9.Error. Failures the module reports itself, including engine results that are
// not ok, are raised as this exception.
struct TModuleError : std::runtime_error {
  using std::runtime_error::runtime_error;
};

// ----- where the program's files are -----

std::mutex engineMutex;
// Built lazily by Engine() and handed out as copies of a shared_ptr. A call in progress keeps its
// engine alive even if set_program_dir resets this pointer meanwhile.
std::shared_ptr<const zod9::TScriptEngine> engine;
std::string programDir;

std::string ModuleDirectory() {
  Dl_info info{};
  // Looks up the library file that holds this function. If the lookup fails the result is empty,
  // and the later checks then look relative to the current directory.
  if (dladdr(reinterpret_cast<void*>(&ModuleDirectory), &info) == 0 || !info.dli_fname) return "";
  return std::filesystem::absolute(info.dli_fname).parent_path().string();
}

// Either a data/ folder or a ../share/zod9 folder marks a program folder.
bool HasData(const std::filesystem::path& dir) {
  std::error_code ec;
  return std::filesystem::is_directory(dir / "data", ec) ||
         std::filesystem::is_directory(dir / ".." / "share" / "zod9", ec);
}

// The folder the program would run from: the one set, else $ZOD9_PROGRAM_DIR,
// else beside the module, else the build tree's bin/ beside its python/.
std::string FindProgramDir() {
  // A non-empty ZOD9_PROGRAM_DIR wins even if it holds no data. An empty value is ignored.
  if (const char* env = std::getenv("ZOD9_PROGRAM_DIR"); env && *env) return env;
  const std::filesystem::path here = ModuleDirectory();
  if (HasData(here)) return here.string();
  const std::filesystem::path bin = (here / ".." / "bin").lexically_normal();
  if (HasData(bin)) return bin.string();
  // If no candidate has data, the module's own folder is used anyway.
  return here.string();
}

std::shared_ptr<const zod9::TScriptEngine> Engine() {
  // The lock covers both the check and the construction, so two threads never build two engines.
  std::lock_guard lock(engineMutex);
  if (!engine) {
    if (programDir.empty()) programDir = FindProgramDir();
    engine = std::make_shared<const zod9::TScriptEngine>(programDir);
  }
  return engine;
}

void SetProgramDir(const std::string& dir) {
  std::error_code ec;
  // The folder is checked before locking. An error leaves the current engine in place.
  if (!std::filesystem::is_directory(dir, ec)) throw TModuleError(dir + ": no such folder");
  std::lock_guard lock(engineMutex);
  // Stored as an absolute path, so a later change of the working directory does not move it.
  programDir = std::filesystem::absolute(dir).string();
  // The next Engine() call builds a new engine from this folder.
  engine.reset();
}

std::string ProgramDir() {
  // Called first, so programDir is filled by FindProgramDir if it was never set.
  Engine();
  std::lock_guard lock(engineMutex);
  return programDir;
}

void Check(const zod9::TScriptResult& result) {
  if (!result.ok) throw TModuleError(result.error);
}

// ----- JSON values <-> Python objects -----

// With the C API directly: a document holds some ten thousand numbers, and
// this conversion is most of what the module adds to a calculation.
PyObject* NewPython(const Json& j) {
  // Returns a new reference, or nullptr with a Python error set. ToPython turns that error into an
  // exception.
  switch (j.type()) {
    case Json::value_t::boolean:
      return PyBool_FromLong(j.get<bool>() ? 1 : 0);
    case Json::value_t::number_integer:
      return PyLong_FromLongLong(j.get<long long>());
    case Json::value_t::number_unsigned:
      return PyLong_FromUnsignedLongLong(j.get<unsigned long long>());
    case Json::value_t::number_float:
      return PyFloat_FromDouble(j.get<double>());
    case Json::value_t::string: {
      const std::string& s = j.get_ref<const std::string&>();
      // Invalid UTF-8 in a document text becomes replacement characters instead of failing the
      // whole conversion.
      return PyUnicode_DecodeUTF8(s.data(), static_cast<Py_ssize_t>(s.size()), "replace");
    }
    case Json::value_t::array: {
      PyObject* list = PyList_New(static_cast<Py_ssize_t>(j.size()));
      if (!list) return nullptr;
      Py_ssize_t i = 0;
      for (const Json& item : j) {
        PyObject* value = NewPython(item);
        if (!value) {
          // Releasing the list also releases the items already stored in it.
          Py_DECREF(list);
          return nullptr;
        }
        PyList_SET_ITEM(list, i++, value);  // takes the reference
      }
      return list;
    }
    case Json::value_t::object: {
      PyObject* dict = PyDict_New();
      if (!dict) return nullptr;
      for (const auto& [key, item] : j.items()) {
        PyObject* value = NewPython(item);
        // PyDict_SetItemString does not steal the value, so the value's reference is dropped
        // whether or not the insert succeeded.
        const int failed = value ? PyDict_SetItemString(dict, key.c_str(), value) : -1;
        Py_XDECREF(value);
        if (failed != 0) {
          Py_DECREF(dict);
          return nullptr;
        }
      }
      return dict;
    }
    default:
      // JSON null, and any other kind, becomes None.
      Py_RETURN_NONE;
  }
}

py::object ToPython(const Json& j) {
  PyObject* object = NewPython(j);
  if (!object) throw py::error_already_set();
  return py::reinterpret_steal<py::object>(object);
}

// path names the value in messages ("model.sections[2].de0_mm").
Json FromPython(py::handle o, const std::string& path) {
  if (o.is_none()) return nullptr;
  // Python's bool is a subclass of int, so bool must be tested first, or True would arrive as 1.
  if (py::isinstance<py::bool_>(o)) return o.cast<bool>();
  if (py::isinstance<py::int_>(o)) {
    const py::int_ value = py::reinterpret_borrow<py::int_>(o);
    // Non-negative ints go unsigned, up to 2**64 - 1, and negative ones go signed, down to -2**63.
    // A value such as 2**64 fails both casts and is reported as too large.
    if (value >= py::int_(0)) {
      try {
        return o.cast<unsigned long long>();
      } catch (const py::cast_error&) {
      }
    } else {
      try {
        return o.cast<long long>();
      } catch (const py::cast_error&) {
      }
    }
    throw TModuleError(path + " : " + py::str(o).cast<std::string>() + " : too large");
  }
  if (py::isinstance<py::float_>(o)) return o.cast<double>();
  if (py::isinstance<py::str>(o)) return o.cast<std::string>();
  if (py::isinstance<py::dict>(o)) {
    Json object = Json::object();
    for (const auto& [key, value] : py::reinterpret_borrow<py::dict>(o)) {
      if (!py::isinstance<py::str>(key)) {
        throw TModuleError(path + " : key " + py::repr(key).cast<std::string>() + " is no text");
      }
      const std::string name = key.cast<std::string>();
      // The path grows with each key, so an error names the exact field, as in
      // model.sections[2].de0_mm.
      object[name] = FromPython(value, path + "." + name);
    }
    return object;
  }
  // Tuples are accepted like lists.
  if (py::isinstance<py::list>(o) || py::isinstance<py::tuple>(o)) {
    Json array = Json::array();
    size_t i = 0;
    for (py::handle item : o)
      array.push_back(FromPython(item, path + "[" + std::to_string(i++) + "]"));
    return array;
  }
  // Numbers of other libraries (numpy's) as what they stand for.
  const py::object object = py::reinterpret_borrow<py::object>(o);
  // __index__ is tried before __float__, so integer scalars of other libraries stay integers.
  // operator.index turns them into plain ints for the int branch.
  if (py::hasattr(object, "__index__")) {
    return FromPython(py::module_::import("operator").attr("index")(object), path);
  }
  if (py::hasattr(object, "__float__")) return py::float_(object).cast<double>();
  throw TModuleError(path + " : " + py::str(o.get_type().attr("__name__")).cast<std::string>() +
                     " is no JSON value");
}

std::string PathText(const py::object& path) {
  // os.fspath lets pathlib objects stand for paths.
  return py::str(py::module_::import("os").attr("fspath")(path)).cast<std::string>();
}

// ----- the functions -----

py::object Read(const py::object& path) {
  const std::string file = PathText(path);
  const auto e = Engine();
  Json model;
  zod9::TScriptResult result;
  {
    // Only the engine call runs without the GIL. Conversions from and to Python happen with it
    // held, before and after. e keeps this engine alive for the duration.
    py::gil_scoped_release release;
    result = e->ReadModel(file, model);
  }
  // Raised after the GIL is back.
  Check(result);
  return ToPython(model);
}

py::object CalculateFile(const py::object& path) {
  const std::string file = PathText(path);
  const auto e = Engine();
  Json doc;
  zod9::TScriptResult result;
  {
    py::gil_scoped_release release;
    result = e->CalculateFile(file, doc);
  }
  Check(result);
  return ToPython(doc);
}

py::object Calculate(const py::object& model) {
  // The Python object is converted while the GIL is still held.
  const Json node = FromPython(model, "model");
  const auto e = Engine();
  Json doc;
  zod9::TScriptResult result;
  {
    py::gil_scoped_release release;
    result = e->CalculateModel(node, doc);
  }
  Check(result);
  return ToPython(doc);
}

void Write(const py::object& model, const py::object& path) {
  const Json node = FromPython(model, "model");
  const std::string file = PathText(path);
  const auto e = Engine();
  zod9::TScriptResult result;
  {
    py::gil_scoped_release release;
    result = e->WriteModel(node, file);
  }
  Check(result);
}

// A study as it travels: (text, base bytes, base name, variants, sizing).
py::tuple StudyTuple(const zod9::TScriptStudy& s) {
  // The base is passed as bytes, so it is not decoded as text. StudyOf reads the same five
  // positions back.
  return py::make_tuple(s.text, py::bytes(s.base), s.baseName, s.variants, s.sizing);
}

zod9::TScriptStudy StudyOf(const py::tuple& t) {
  // Any other length is refused. Wrong element types fail in the casts below.
  if (t.size() != 5) throw TModuleError("not a study of zod9._load_study");
  zod9::TScriptStudy s;
  s.text = t[0].cast<std::string>();
  s.base = t[1].cast<std::string>();
  s.baseName = t[2].cast<std::string>();
  s.variants = t[3].cast<long long>();
  s.sizing = t[4].cast<bool>();
  return s;
}

// The study file's text and the folder its relative base file lies in: a
// dict is taken as in the current directory.
py::tuple LoadStudy(const py::object& study) {
  std::string text;
  std::string dir;
  if (py::isinstance<py::dict>(study)) {
    // A dict is serialized with json.dumps, and relative base paths are resolved against the
    // current directory.
    text = py::module_::import("json").attr("dumps")(study).cast<std::string>();
    dir = std::filesystem::current_path().string();
  } else {
    const std::filesystem::path file = std::filesystem::absolute(PathText(study));
    std::ifstream in(file, std::ios::binary);
    std::ostringstream content;
    content << in.rdbuf();
    // The stream is checked after reading, so a missing or unreadable file fails here.
    if (!in) throw TModuleError(file.string() + " : cannot be read");
    text = content.str();
    dir = file.parent_path().string();
  }
  const auto e = Engine();
  zod9::TScriptStudy loaded;
  zod9::TScriptResult result;
  {
    py::gil_scoped_release release;
    result = e->LoadStudy(text, dir, loaded);
  }
  Check(result);
  return StudyTuple(loaded);
}

py::list RunChunk(const py::tuple& study, long long first, long long count, int threads) {
  const zod9::TScriptStudy s = StudyOf(study);
  const auto e = Engine();
  std::vector<Json> rows;
  zod9::TScriptResult result;
  {
    py::gil_scoped_release release;
    result = e->RunStudy(s, first, count, threads, rows);
  }
  Check(result);
  py::list list(rows.size());
  // Rows are converted after the GIL is reacquired, one Python object per row, in the engine's
  // order.
  for (size_t i = 0; i < rows.size(); ++i) list[i] = ToPython(rows[i]);
  return list;
}

py::object RunStudy(const py::object& study, const py::object& client, const py::object& chunkSize,
                    int threads) {
  const py::tuple loaded = LoadStudy(study);
  if (!client.is_none()) {
    // With a client, the loaded study is handed to zod9_dask.run_study together with the chunk
    // size.
    return py::module_::import("zod9_dask").attr("run_study")(loaded, client, chunkSize);
  }
  // Without a client, one chunk starts at 0 and covers every variant counted in element 3.
  return RunChunk(loaded, 0, loaded[3].cast<long long>(), threads);
}

// Seconds per run of the engine's calculation of model alone, without the
// conversions from and to Python: the base of the module's overhead.
double EngineSeconds(const py::object& model, int repeats) {
  const Json node = FromPython(model, "model");
  const auto e = Engine();
  // Held for the whole loop. If a run fails, Check throws, and the guard reacquires the GIL while
  // the exception unwinds.
  py::gil_scoped_release release;
  const auto start = std::chrono::steady_clock::now();
  for (int i = 0; i < repeats; ++i) {
    Json doc;
    Check(e->CalculateModel(node, doc));
  }
  const std::chrono::duration<double> spent = std::chrono::steady_clock::now() - start;
  // max keeps a repeats of 0 or less from dividing by zero. The loop then does not run, and the
  // result is about 0.
  return spent.count() / std::max(1, repeats);
}

}  // namespace

PYBIND11_MODULE(zod9, m) {
  m.doc() =
      "Shaft calculations: data files and models as the /JSON document's data, "
      "calculations and design studies (in-process or on a Dask cluster).";
  py::register_exception<TModuleError>(m, "Error");
  m.def("read", &Read, py::arg("path"),
        "The model of a data file as the /JSON document's 'model'.");
  m.def("calculate", &Calculate, py::arg("model"),
        "The /JSON document of a model given as that document's 'model'.");
  m.def("calculate_file", &CalculateFile, py::arg("path"), "The /JSON document of a data file.");
  m.def("write", &Write, py::arg("model"), py::arg("path"),
        "Writes a model (the /JSON document's 'model') as a data file.");
  m.def("run_study", &RunStudy, py::arg("study"), py::arg("client") = py::none(),
        py::arg("chunk_size") = py::none(), py::arg("threads") = 0,
        "The rows of a design study (a study file's path or its content as a dict), in "
        "variant order. With a dask.distributed Client the variants are calculated on its "
        "workers in chunks; otherwise on threads of this process (0: one per core).");
  m.def("set_program_dir", &SetProgramDir, py::arg("path"),
        "The folder the program runs from (its data/ or share/zod9), where the "
        "configuration and catalogues are found.");
  m.def("program_dir", &ProgramDir, "The folder the catalogues are found from.");
  // The underscore functions pass a study in its tuple form. _run_chunk defaults to one thread.
  m.def("_load_study", &LoadStudy, py::arg("study"));
  m.def("_run_chunk", &RunChunk, py::arg("study"), py::arg("first"), py::arg("count"),
        py::arg("threads") = 1);
  m.def("_engine_seconds", &EngineSeconds, py::arg("model"), py::arg("repeats") = 10);
}
