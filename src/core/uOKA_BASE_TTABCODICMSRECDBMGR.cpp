/*
 * Serves the ICMS revenue codes and fills their texts into other data sets. GetDAOTTABCODICMSREC
 * supplies the manager of a consultation list and prepares its lookup child. Descriptions are
 * filled in two ways: one row at a time from a lookup data set and the grid, or over the staged
 * rows directly from the table.
 */
#include "core/uOKA_BASE_TTABCODICMSRECDBMGR.h"

#include "platform/kvt/dao/DescricaoTabelaHugeFile.h"

namespace escrita {

TOKA_BASE_TTABCODICMSRECMGR* TOKA_BASE_TTABCODICMSRECMGR::CreateMGR(TComponent* prOwner, bool prCad) {
  return CriaMgrTabela<TOKA_BASE_TTABCODICMSRECMGR>(prOwner, LigacaoTabela("OKA_BASE_TTABCODICMSREC", prCad, false, false, "", "TBOKA_BASE_TTABCODICMSREC"));
}

// The child was created with this manager as its owner, so the pointer is dropped here without a
// delete.
TOKA_BASE_TTABCODICMSRECMGR::~TOKA_BASE_TTABCODICMSRECMGR() { FDAOTTABCODICMSRECExistentes = nullptr; }

bool TOKA_BASE_TTABCODICMSRECMGR::Inicializa() {
  TOKA_BASE_TTABCODICMSREC::Inicializa();
  FDAOTTABCODICMSRECExistentes = nullptr;
  return true;
}

TOKA_BASE_TTABCODICMSRECMGR* TOKA_BASE_TTABCODICMSRECMGR::GetDAOTTABCODICMSREC(TComponent* prOwner, TObjListaDAOConsulta* prObjListaDaoConsulta, const std::string& /*prWhere*/) {
  return GetDAOListaConsulta<TOKA_BASE_TTABCODICMSRECMGR>(
      prObjListaDaoConsulta, [&] { return CreateMGR(prOwner, false); }, [](auto* w) { w->SetDAOTTABCODICMSRECExistentes(); });
}

void TOKA_BASE_TTABCODICMSRECMGR::SetDAOTTABCODICMSRECExistentes() {
  AdicionarListaDAOConsulta();
  // The child is built once and kept; it gets no child of its own, because CreateMGR does not call
  // this method.
  if (FDAOTTABCODICMSRECExistentes == nullptr) FDAOTTABCODICMSRECExistentes = FilhoConsulta(this, CreateMGR(this, false));
}

void TOKA_BASE_TTABCODICMSRECMGR::GetConsulta() { CommandText("select * from OKA_BASE_TTABCODICMSREC"); }

// The grid row's BDCODICMSREC is the whole key here, and two columns are filled under the same
// names they have in the table: the description and the export code.
void TOKA_BASE_TTABCODICMSRECMGR::SetDescricoesTTabCodICMSRec(TDAOFactory* prDAO, TDAOFactory* prDAOICMSRec, TDBGrid* prGrid, bool /*prItens*/) {
  SetDescricoesTabelaCodigo(prDAO, prDAOICMSRec, prGrid, "BDCODICMSREC",
                            {{"BDDESCICMSREC", "BDDESCICMSREC"}, {"BDICMSRECEXP", "BDICMSRECEXP"}});
}

// Takes no lookup manager or grid: the table is given by name and the caller chooses the columns
// to fill.
void TOKA_BASE_TTABCODICMSRECMGR::SetDescricoesTTabCodICMSRec_HugeFile(TDAOFactory* prDAO,
                                                                      const std::vector<std::string>& prFieldsAtu) {
  SetDescricaoTabelaHugeFile("OKA_BASE_TTABCODICMSREC", "BDCODICMSREC", prDAO, prFieldsAtu);
}

}  // namespace escrita
