#include "redz/uOKA_EMP_TMOVC480_1250DBMGR.h"

#include "platform/kvt/controles/Edit_Codigo_Search_KVT.h"
#include "platform/vcl/Edit_Date_Padrao_KVT.h"

namespace escrita {

TOKA_EMP_TMOVC480_1250MGR* TOKA_EMP_TMOVC480_1250MGR::CreateMgr(TComponent* prOwner, bool prCad, bool prIntegracao,
                                                                bool prHugeFileForTpIntegracao) {
  return CriaMembro1250<TOKA_EMP_TMOVC480_1250MGR>(prOwner, prCad, prIntegracao, prHugeFileForTpIntegracao,
                                                   {"OKA_EMP_TMOVC480_1250", "BDORDEMITEM", {}});
}

TOKA_EMP_TMOVC480_1250MGR* TOKA_EMP_TMOVC480_1250MGR::CreateMgrFirst0(TComponent* prOwner, bool prCad) {
  return CriaMembro1250First0<TOKA_EMP_TMOVC480_1250MGR>(prOwner, prCad, "OKA_EMP_TMOVC480_1250");
}

bool TOKA_EMP_TMOVC480_1250MGR::Inicializa() {
  TOKA_EMP_TMOVC480_1250::Inicializa();
  FEditORDEMDOCECF = FEditORDEMITEM = FEditORDEMMAQ = FEditNUMDOCCOO = nullptr;
  FORDEMDOCECF_MGR = FORDEMITEM_MGR = FORDEMMAQ_MGR = FNUMDOCCOO_MGR = nullptr;
  FEditDATAREDZ = FDATAREDZ_MGR = nullptr;
  return true;
}

void TOKA_EMP_TMOVC480_1250MGR::Show(TComponent* prOwner) {
  SetNomeForm("TfrLancamentoC480STRS");
  TOKA_EMP_TMOVC480_1250::Show(prOwner);
}

void TOKA_EMP_TMOVC480_1250MGR::CarregarDados() {
  TOKA_EMP_TMOVC480_1250::CarregarDados();
  auto wCodigo = [](TCustomEdit* prMestre, TCustomEdit* prTela) {
    const int v = GetInteiroEdit(prMestre, 0);
    if (v <= 0 || !prTela) return;
    SetValorEdit(prTela, v);
    if (auto* wBusca = dynamic_cast<TEdit_Codigo_Search_KVT*>(prTela))
      wBusca->ExecutaSearch();
    else
      SearchEdit(prTela);
  };
  wCodigo(FEditORDEMDOCECF, FORDEMDOCECF_MGR);
  if (FEditDATAREDZ && FDATAREDZ_MGR && FEditDATAREDZ->GetData() > TDateTime(0)) {
    FDATAREDZ_MGR->SetData(FEditDATAREDZ->GetData());
    FDATAREDZ_MGR->SelectAll();
  }
  const int wCoo = GetInteiroEdit(FEditNUMDOCCOO, 0);
  if (wCoo > 0 && FNUMDOCCOO_MGR) {
    SetValorEdit(FNUMDOCCOO_MGR, wCoo);
    FNUMDOCCOO_MGR->SelectAll();
  }
  wCodigo(FEditORDEMITEM, FORDEMITEM_MGR);
}

void TOKA_EMP_TMOVC480_1250MGR::Click1250(TComponent* prSender, TDAOFactory* prDAOMaster) {
  ClickMembro1250(prSender, prDAOMaster, "BDORDEMDOCECF", "BDORDEMITEM");
}

}  // namespace escrita
