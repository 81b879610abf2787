#include "entries/installments/uMovParDBMGR.h"

namespace escrita {

Currency TMovPar::GetVALORRETFUNRURAL() {
  TField* w = FindField("BDVALORRETFUNRURAL");
  return w ? w->AsCurrency() : Currency();
}

void TMovPar::SetVALORRETFUNRURAL(Currency prValor) {
  if (TField* w = FindField("BDVALORRETFUNRURAL")) w->SetAsCurrency(prValor);
}

TMovParMGR::~TMovParMGR() {
  // Handed references: dropped, never freed.
  FEditTer = nullptr;
  FMOVPARPGTO_MGR = nullptr;
}

bool TMovParMGR::Inicializa() {
  TMovPar::Inicializa();
  FCODEMP_MGR = nullptr;
  FCHAVE_MGR = nullptr;
  FVLRCONTAB_MGR = nullptr;
  FDATABASEVENCTO_MGR = nullptr;
  FMOVPARPGTO_MGR = nullptr;
  FNUMDOCINI_MGR.clear();
  FRetPIS = FRetCOFINS = FRetCSLL = FRetIRRF = FRetISSQN = FRetINSS = FRetFUNRURAL = 0;
  FLancBloqExistente = false;
  FEditTer = nullptr;
  FSubstituiDuplicata = false;
  FQtdRegInconsDAOAtu = 0;
  FModRel = -1;
  return true;
}

std::string TMovParMGR::GetNomeProcesso() { return "Duplicata"; }

std::string EstruturaImportacaoParcelas(const std::string& prTabela, bool prNrDocTexto) {
  return "select " + prTabela + ".*, cast(null as integer) as bdCODNAT, cast(null as integer) as bdCODTER, " +
         (prNrDocTexto ? "cast(null as varchar(15))" : "cast(null as integer)") +
         " as bdNRDOC, cast(null as varchar(10)) as bdDATALANC, cast(null as varchar(5)) as BDLANCEXISTE, "
         "cast(null as integer) as BDINCONPAG, cast(null as integer) as BDIDPULVO from " +
         prTabela + " where bdCODEMP is null";
}

}  // namespace escrita
