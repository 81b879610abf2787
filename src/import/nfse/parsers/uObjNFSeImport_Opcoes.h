#pragma once
// The parsers of provider layouts whose options the layout managers set, with those options only:
// their readers (the note elements or lines of each layout) are not built yet, so these classes are
// not registered by name and a manager whose parser name is not registered reads nothing. A reader
// built later derives its reading here and registers itself under the class name (the NotaControl,
// SIGISS, DSF, Siap, Florianópolis and UneCont readers are built: their headers come in here for the
// managers).

#include <functional>
#include <string>

#include "import/nfse/parsers/uObjNFSeImport_Barueri.h"
#include "import/nfse/parsers/uObjNFSeImport_DEISS.h"
#include "import/nfse/parsers/uObjNFSeImport_DSFNET.h"
#include "import/nfse/parsers/uObjNFSeImport_DocumentosProprios.h"
#include "import/nfse/parsers/uObjNFSeImport_EGOVERNE.h"
#include "import/nfse/parsers/uObjNFSeImport_ESiat.h"
#include "import/nfse/parsers/uObjNFSeImport_Indaiatuba.h"
#include "import/nfse/parsers/uObjNFSeImport_NotaControl.h"
#include "import/nfse/parsers/uObjNFSeImport_Publica.h"
#include "import/nfse/parsers/uObjNFSeImport_SIGISS_Cecam.h"
#include "import/nfse/parsers/uObjNFSeImport_UneCont.h"
#include "import/nfse/uObjNFSeImport.h"

namespace escrita {

// Thema: 0 (or a non-number) dates the note by DataEmissao, another value by Competencia.
class TObjNFSEImport_Thema : public TObjNFSeImportXMLX {
  KVT_CLASS(TObjNFSEImport_Thema, TObjNFSeImportXMLX)

public:
  using TObjNFSeImportXMLX::TObjNFSeImportXMLX;
  void SetTagDataNF(const std::string& prValor);
  const std::string& GetTagDataNF() const { return FTagDataNF; }

private:
  std::string FTagDataNF = "DataEmissao";
};

}  // namespace escrita
