"""The benchmark scripts beside this file, loaded as modules (their names have dashes and no
.py, so `import` does not find them)."""
import importlib.machinery
import os
import sys
import types

HERE = os.path.dirname(os.path.abspath(__file__))


def load(name):
    """The script `name` of this folder as a module, loaded once."""
    module_name = name.replace("-", "_")
    if module_name in sys.modules:
        return sys.modules[module_name]
    path = os.path.join(HERE, name)
    module = types.ModuleType(module_name)
    module.__file__ = path
    sys.modules[module_name] = module
    importlib.machinery.SourceFileLoader(module_name, path).exec_module(module)
    return module
