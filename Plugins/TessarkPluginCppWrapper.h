#pragma once

// The C++ face of the host's C interface, in the namespace TessarkPlugins.
//
// Unless its header says otherwise, an object belongs to one thread at a time, and an operation
// that needs the host raises BadSequenceOfCalls while no global context is stored. A size that does
// not fit the interface's 32 bits raises as NarrowSize() tells, before the host is invoked.

#include "Plugins/TessarkCPlugin.h"
#include "Plugins/Wrapper/ChunkedRequestReader.h"
#include "Plugins/Wrapper/DicomInstance.h"
#include "Plugins/Wrapper/Failures.h"
#include "Plugins/Wrapper/FindMatcher.h"
#include "Plugins/Wrapper/GlobalContext.h"
#include "Plugins/Wrapper/HostVersion.h"
#include "Plugins/Wrapper/HttpClient.h"
#include "Plugins/Wrapper/HttpHeaders.h"
#include "Plugins/Wrapper/IStorageCommitmentScpHandler.h"
#include "Plugins/Wrapper/JsonText.h"
#include "Plugins/Wrapper/MemoryBuffer.h"
#include "Plugins/Wrapper/MetricsTimer.h"
#include "Plugins/Wrapper/MimeTypes.h"
#include "Plugins/Wrapper/PluginProperties.h"
#include "Plugins/Wrapper/RestAnswers.h"
#include "Plugins/Wrapper/RestApiCalls.h"
#include "Plugins/Wrapper/RestRequests.h"
#include "Plugins/Wrapper/RestRoutes.h"
#include "Plugins/Wrapper/TessarkConfiguration.h"
#include "Plugins/Wrapper/TessarkImage.h"
#include "Plugins/Wrapper/TessarkJob.h"
#include "Plugins/Wrapper/TessarkPeers.h"
#include "Plugins/Wrapper/TessarkString.h"
