# The layers of the program: the folders under src/ each folder may include,
# itself among them. A folder includes only folders below it; the engine's
# top, shell/ (with shell/edit/), and the desktop window, app/, stand on
# everything. Read by the configure step and by the test LayerIncludes.
set(ZOD9_LAYERS base platform messages config model calc db cad report exchange drawingdoc document study shell app)
set(ZOD9_LAYER_base base)
set(ZOD9_LAYER_platform base platform)
# The message texts read the directories of the settings (a header of plain data).
set(ZOD9_LAYER_messages base platform messages config/Settings.h)
set(ZOD9_LAYER_config base platform messages config)
set(ZOD9_LAYER_model base platform messages config model)
set(ZOD9_LAYER_calc base messages model calc)
set(ZOD9_LAYER_db base platform messages config model calc db)
set(ZOD9_LAYER_cad base platform messages config model calc db cad)
set(ZOD9_LAYER_report base platform messages config model calc db cad report)
set(ZOD9_LAYER_exchange base platform messages config model calc db cad report exchange)
set(ZOD9_LAYER_drawingdoc base platform messages config model calc db cad report drawingdoc)
# The calculation document lays out the report, the drawings and the diagrams.
set(ZOD9_LAYER_document base platform messages config model calc db cad report document)
# Design studies: variants of a model calculated, read from the result
# document and written as tables and workbooks.
set(ZOD9_LAYER_study base platform messages config model calc db cad report exchange study)
set(ZOD9_LAYER_shell ${ZOD9_LAYERS})
set(ZOD9_LAYER_app ${ZOD9_LAYERS})
