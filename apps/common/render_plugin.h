/* The rendering plugin libOrtwalReport.so: the outputs that need Qt's layout
 * and painting, behind one C entry. A program that must not load Qt (the
 * batch tool) opens the plugin by its full path in its own directory only when
 * such an output is asked for, and never unloads it (Qt cannot be unmapped).
 *
 * The entry OrtwalRender takes a request naming a job and hands the job's
 * output to the caller's sink; the caller writes the file itself, and so words
 * its own messages. The jobs:
 *
 *   "report-pdf"  document: a filled report template, HTML in UTF-8 (as the
 *                 core's FillReportFromModule makes it); title: the PDF's title.
 *                 Output: the report laid out on numbered A4 pages, as a PDF.
 *
 * Adding a rendering is one more job: a row in the plugin's job table and a
 * line above. Its document is a neutral description the core writes (a drawing
 * as SVG text, say, to be rasterised to PNG), never a Qt type, so the caller
 * stays free of Qt. A plugin older than its caller answers a job it lacks with
 * ORTWAL_RENDER_UNKNOWN_JOB. The request only grows at its end; `version` tells
 * the plugin how much of it the caller filled.
 *
 * The entry may be called from one thread at a time: a rendering runs a Qt GUI
 * application for its duration (on the "offscreen" platform unless
 * QT_QPA_PLATFORM names another), and the process's C locale is kept. */
#ifndef ORTWAL_RENDER_PLUGIN_H
#define ORTWAL_RENDER_PLUGIN_H

#include <stddef.h>

#ifdef __cplusplus
extern "C" {
#endif

#define ORTWAL_RENDER_PLUGIN_FILE "libOrtwalReport.so"
#define ORTWAL_RENDER_ENTRY "OrtwalRender"
#define ORTWAL_RENDER_VERSION 1

/* Receives the output, in one or more pieces, during the call. */
typedef void (*OrtwalRenderSink)(void* context, const char* bytes, size_t size);

typedef struct OrtwalRenderRequest {
  unsigned version;       /* ORTWAL_RENDER_VERSION of the caller */
  const char* job;        /* e.g. "report-pdf" */
  const char* document;   /* the job's input, documentSize bytes */
  size_t documentSize;
  const char* title;      /* UTF-8; NULL for none */
  const char* dictionary; /* the module's dictionary file (Axlonia.Dic) for the texts the rendering adds,
                             such as the page numbers; NULL or a missing file: as written */
  OrtwalRenderSink sink;
  void* sinkContext;
} OrtwalRenderRequest;

enum OrtwalRenderStatus {
  ORTWAL_RENDER_OK = 0,
  ORTWAL_RENDER_UNKNOWN_JOB = 1,   /* the plugin has no such job */
  ORTWAL_RENDER_BAD_REQUEST = 2,   /* a field missing, or a document the job cannot read */
  ORTWAL_RENDER_FAILED = 3,        /* the rendering produced nothing */
};

/* The plugin's entry: an OrtwalRenderStatus. */
typedef int (*OrtwalRenderEntry)(const OrtwalRenderRequest* request);

#ifdef __cplusplus
}
#endif

#endif
