#pragma once
// Importers the import facade creates by document type, with the members it calls: the SPED file
// importer, the installment-file importer and the CF-e SAT importer (their own units) and the service-entry
// importer of partner processes. Each is registered by class name.

#include <string>

#include "import/framework/uImportacaoLancamentoServico.h"
#include "import/other/uImportacaoDuplicatasMGR.h"
#include "import/other/uImportacaoSATCFeMGR.h"
#include "import/sped/uImportacaoSpedMGR.h"
#include "import/writers/uImportacaoLancamentoServicoDBMGR.h"
#include "platform/kvt/TipoImportacaoAutomatica.h"
#include "platform/rtl/Component.h"
#include "platform/rtl/DateTime.h"

namespace escrita {

class TDAOFactory;

}  // namespace escrita
