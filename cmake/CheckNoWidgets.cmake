# Fails when one of the files listed in LIST (a file holding a ;-list) includes a Qt Widgets, Charts or other widget-toolkit header.
# Called by the build for the libraries below the pages.
set(widget_headers "QtWidgets|QtCharts|QtSvgWidgets|QtPrintSupport|QWidget|QDialog|QMainWindow|QMessageBox|QLabel|QPushButton|QLineEdit|QTreeView|QTreeWidget|QTableView|QComboBox|QApplication|QAbstractButton|QCheckBox|QRadioButton|QProgressBar|QStatusBar|QToolBar|QMenu|QCalendarWidget|QFileDialog|QScrollArea|QLayout|QBoxLayout|QGridLayout|QChart[A-Za-z]*")
file(READ "${LIST}" FILES)
set(bad "")
foreach(f IN LISTS FILES)
  file(STRINGS "${f}" lines REGEX "^[ \t]*#[ \t]*include[ \t]*[<\"](${widget_headers})[/>\"]")
  foreach(l IN LISTS lines)
    string(APPEND bad "\n  ${f}: ${l}")
  endforeach()
endforeach()
if(bad)
  message(FATAL_ERROR "A file below the pages includes a widget header:${bad}")
endif()
