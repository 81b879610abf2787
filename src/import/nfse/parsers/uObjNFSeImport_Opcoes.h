#pragma once
// The parsers of provider layouts whose options the layout managers set, with those options only:
// their readers (the note elements or lines of each layout) are not built yet, so these classes are
// not registered by name and a manager whose parser name is not registered reads nothing. A reader
// built later derives its reading here and registers itself under the class name (the NotaControl,
// SIGISS, DSF, Siap, Florianópolis, UneCont and Thema readers are built: their headers come in here
// for the managers).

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
#include "import/nfse/parsers/uObjNFSeImport_Thema.h"
#include "import/nfse/parsers/uObjNFSeImport_UneCont.h"
#include "import/nfse/uObjNFSeImport.h"
