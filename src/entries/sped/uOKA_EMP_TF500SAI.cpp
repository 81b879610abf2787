#include "entries/sped/uOKA_EMP_TF500SAI.h"

#include "core/uOKA_BASE_TTABCSTDBMGR.h"
#include "core/uUtil_YK.h"
#include "platform/kvt/PackagesUtil.h"
#include "platform/rtl/StrUtils.h"

namespace escrita {

TOKA_EMP_TF500SAIMGR* TOKA_EMP_TF500SAIMGR::CreateMgr(TComponent* prOwner, bool prCad, bool prIntegracao,
                                                      TTypePost prTypePost, bool prHugeFileForTpIntegracao) {
  TLigacaoTabela l;
  if (prHugeFileForTpIntegracao) {
    l = LigacaoTabela("OKA_EMP_TF500SAI", prCad, true, true, "", "tbOKA_EMP_TF500SAI");
  } else if (prTypePost == tpMemory) {
    l = prIntegracao ? LigacaoTabela("OKA_EMP_TF500SAI", prCad, true, false, "", "tbOKA_EMP_TF500SAI")
                     : LigacaoTabela("OKA_EMP_TF500SAI", prCad, false, false, "BDORDEMF500", "tbOKA_EMP_TF500SAI");
  } else {
    l = LigacaoTabela("OKA_EMP_TF500SAI", prCad, false, false, "", "tbOKA_EMP_TF500SAI");
  }
  auto* w = CriaMgrTabela<TOKA_EMP_TF500SAIMGR>(prOwner, l);
  if (prHugeFileForTpIntegracao) {
    w->SetDAOCSTPIS(TOKA_BASE_TTABCSTPISMGR::CreateMgr(w, false));
    w->SetDAOCSTCOF(TOKA_BASE_TTABCSTCOFMGR::CreateMgr(w, false));
  }
  return w;
}

TOKA_EMP_TF500SAIMGR::~TOKA_EMP_TF500SAIMGR() {
  FDAOCSTPIS = nullptr;
  FDAOCSTCOF = nullptr;
  FDAOItem = nullptr;
}

bool TOKA_EMP_TF500SAIMGR::Inicializa() {
  TOKA_EMP_TF500SAI::Inicializa();
  FValorContabil = Currency();
  FSequencia = 1;
  FIsSpedContri = false;
  IniciaValues();
  return true;
}

void TOKA_EMP_TF500SAIMGR::IniciaValues() {
  FCodEmpLay = FChaveLay = FOrdemLay = FOrdemF500Lay = FNatRecLay = FNatOpLay = -1;
  FCSTPisLay = FCSTCofLay = "#";
  FVlrRecLay = FBasePisLay = FAliPisLay = FVlrPisLay = FBaseCofLay = FAliCofLay = FVlrCofLay = Currency(-1);
}

bool TOKA_EMP_TF500SAIMGR::GravaTemporarioNaBase() {
  if (!GetHugeFileForTpIntegracao()) return TOKA_EMP_TF500SAI::GravaTemporarioNaBase();
  CommitRetanning();
  return true;
}

std::string TOKA_EMP_TF500SAIMGR::GetDeleteHugeFileForTpIntegracao() {
  const int wSessao = FDAOItem ? FDAOItem->GetSessaoImp() : GetSessaoImp();
  return " delete from TMP_OKA_EMP_TF500SAI_TEMP where BDSESSAO = " + IntToStr(wSessao);
}

void TOKA_EMP_TF500SAIMGR::PreencheDAOsAuxiliares() {
  if (!FDAOCSTPIS) FDAOCSTPIS = TOKA_BASE_TTABCSTPISMGR::CreateMgr(this, false);
  if (!FDAOCSTCOF) FDAOCSTCOF = TOKA_BASE_TTABCSTCOFMGR::CreateMgr(this, false);
  if (FDAOCSTPIS->IsEmpty() || FDAOCSTCOF->IsEmpty()) {
    FDAOCSTPIS->CommandText("select P.BDCODCSTPIS, P.BDCSTPIS from OKA_BASE_TTABCSTPIS P");
    FDAOCSTCOF->CommandText("select P.BDCODCSTCOF, P.BDCSTCOF from OKA_BASE_TTABCSTCOF P");
  }
}

int TOKA_EMP_TF500SAIMGR::CodigoCST(TDAOFactory* prLookup, const std::string& prCampoCod,
                                    const std::string& prCampoCST, const std::string& prCST) {
  if (!prLookup || prCST == "#") return -1;
  for (prLookup->First(); !prLookup->Eof(); prLookup->Next())
    if (Trim(prLookup->FieldByName(prCampoCST).AsString()) == Trim(prCST))
      return prLookup->FieldByName(prCampoCod).AsInteger();
  return -1;
}

void TOKA_EMP_TF500SAIMGR::SetRegistro() {
  PreencheDAOsAuxiliares();
  const int wCSTPis = CodigoCST(FDAOCSTPIS, "BDCODCSTPIS", "BDCSTPIS", FCSTPisLay);
  const int wCSTCof = CodigoCST(FDAOCSTCOF, "BDCODCSTCOF", "BDCSTCOF", FCSTCofLay);
  const int wSessao = FDAOItem ? FDAOItem->GetSessaoImp() : GetSessaoImp();

  if (FChaveLay != FChaveAnterior) {
    FMapaNatureza.clear();
    FOrdensItem.clear();
  }
  const auto wNat = FMapaNatureza.find(FNatOpLay);
  const bool wConhecida = wNat != FMapaNatureza.end();
  if ((FChaveLay != FChaveAnterior || FOrdemLay != FOrdemAnterior) && !wConhecida) FSequencia = 1;
  int wOrdemF500 = wConhecida ? wNat->second + 1 : FSequencia;
  // A number the item already has is never given again: the row goes after the item's highest.
  std::set<int>& wUsadas = FOrdensItem[FOrdemLay];
  if (wUsadas.count(wOrdemF500)) wOrdemF500 = *wUsadas.rbegin() + 1;
  wUsadas.insert(wOrdemF500);

  Append();
  SetORDEM(FOrdemLay);
  SetCODEMP(FCodEmpLay);
  SetCHAVE(FChaveLay);
  SetORDEMF500(wOrdemF500);
  if (wSessao > 0 && GetHugeFileForTpIntegracao()) SetSESSAO(wSessao);
  const Currency wNaoDado(-1);
  if (FVlrRecLay > wNaoDado) SetVLRREC(FVlrRecLay);
  if (FAliPisLay > wNaoDado) SetALIQPIS(FAliPisLay);
  if (FBasePisLay > wNaoDado) SetBASEPIS(FBasePisLay);
  if (FVlrPisLay > wNaoDado) SetVLRPIS(FVlrPisLay);
  if (FAliCofLay > wNaoDado) SetALIQCOF(FAliCofLay);
  if (FBaseCofLay > wNaoDado) SetBASECOF(FBaseCofLay);
  if (FVlrCofLay > wNaoDado) SetVLRCOF(FVlrCofLay);
  if (FNatRecLay >= 0) SetCODNATREC(Variant(FNatRecLay));
  if (FNatOpLay >= 0) SetNATOP(FNatOpLay);
  if (wCSTPis >= 0) SetCODCSTPIS(wCSTPis);
  if (wCSTCof >= 0) SetCODCSTCOF(wCSTCof);
  Post();
  FMapaNatureza[FNatOpLay] = FSequencia;
  FChaveAnterior = FChaveLay;
  FOrdemAnterior = FOrdemLay;
  FIsSpedContri = false;
  ++FSequencia;
}

Currency TOKA_EMP_TF500SAIMGR::TotalVlrItens() {
  Currency w;
  for (First(); !Eof(); Next()) w += GetVLRREC();
  return GetArredonda(w);
}

Currency TOKA_EMP_TF500SAIMGR::GetDifTotItens() { return FValorContabil - TotalVlrItens(); }

void TOKA_EMP_TF500SAIMGR::AtualizaOrdem() {
  if (GetState() != sdInsertDAO && GetState() != sdEditDAO) Edit();
  SetORDEM(FOrdemLay);
  Post();
}

void TOKA_EMP_TF500SAIMGR::Show(TComponent* prSender) {
  if (GetParent() && GetParent()->GetState() == sdBrowserDAO) return;
  TPackagesUtil::CarregaFormParamsObj("TfrLancamentoF500", prSender ? prSender : Owner(), {TObjetoTela(this)});
}

}  // namespace escrita
