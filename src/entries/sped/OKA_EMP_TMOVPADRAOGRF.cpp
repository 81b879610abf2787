#include "entries/sped/OKA_EMP_TMOVPADRAOGRF.h"

#include "platform/kvt/Dialogos.h"
#include "platform/kvt/Inconsistencias_KVT.h"
#include "platform/rtl/StrUtils.h"
#include "platform/vcl/StdCtrls.h"

namespace escrita {

namespace {

// The chosen item of a mode combo; Null when none is chosen (or there is no combo).
Variant ModoDoCombo(const TComboBox* prCombo) {
  if (!prCombo || prCombo->ItemIndex() < 0) return Variant();
  return Variant(prCombo->ItemIndex());
}

// Shows a stored mode; a mode never given chooses no item.
void ModoNoCombo(TComboBox* prCombo, TField& prCampo) {
  if (prCombo) prCombo->SetItemIndex(prCampo.IsNull() ? -1 : prCampo.AsInteger());
}

}  // namespace

TOKA_EMP_TMOVPADRAOGRFMGR::~TOKA_EMP_TMOVPADRAOGRFMGR() { LimpaReferencias(); }

void TOKA_EMP_TMOVPADRAOGRFMGR::LimpaReferencias() {
  FCODEMPMGR = nullptr;
  FCHAVEMGR = nullptr;
  FCODTERSAIMGR = nullptr;
  FCODTERENTMGR = nullptr;
  FCODTERTRANSMGR = nullptr;
  FMODFRETEMGR = nullptr;
  FMODTRANSMGR = nullptr;
  FPlaca1MGR = nullptr;
  FPlaca2MGR = nullptr;
  FPlaca3MGR = nullptr;
  FUF1MGR = nullptr;
  FUF2MGR = nullptr;
  FUF3MGR = nullptr;
}

bool TOKA_EMP_TMOVPADRAOGRFMGR::Inicializa() {
  TOKA_EMP_TMOVPADRAOGRF::Inicializa();
  LimpaReferencias();
  FListaObj.clear();
  return true;
}

void TOKA_EMP_TMOVPADRAOGRFMGR::CarregarDados() {
  if (IsEmpty() || GetRecNo() < 1) {
    SetValorEdit(FCODTERSAIMGR, FCodTerceiroLancamento);
    SetValorEdit(FCODTERENTMGR, FCodTerceiroLancamento);
    SetValorEdit(FCODTERTRANSMGR, FCodTerceiroLancamento);
    SearchEdit(FCODTERSAIMGR);
    SearchEdit(FCODTERENTMGR);
    SearchEdit(FCODTERTRANSMGR);
    return;
  }
  auto wParticipante = [this](int prColuna) { return prColuna > 0 ? prColuna : FCodTerceiroLancamento; };
  SetValorEdit(FCODTERSAIMGR, wParticipante(GetCODTERSAI()));
  SetValorEdit(FCODTERENTMGR, wParticipante(GetCODTERENT()));
  SetValorEdit(FCODTERTRANSMGR, wParticipante(GetCODTERTRANS()));
  ModoNoCombo(FMODFRETEMGR, FieldByName("BDMODFRETE"));
  ModoNoCombo(FMODTRANSMGR, FieldByName("BDMODTRANS"));
  SetTextoEdit(FPlaca1MGR, GetPLACA1());
  SetTextoEdit(FPlaca2MGR, GetPLACA2());
  SetTextoEdit(FPlaca3MGR, GetPLACA3());
  SetValorEdit(FUF1MGR, GetCODUF1());
  SetValorEdit(FUF2MGR, GetCODUF2());
  SetValorEdit(FUF3MGR, GetCODUF3());
  SearchEdit(FCODTERSAIMGR);
  SearchEdit(FCODTERENTMGR);
  SearchEdit(FCODTERTRANSMGR);
  SearchEdit(FUF1MGR);
  SearchEdit(FUF2MGR);
  SearchEdit(FUF3MGR);
}

void TOKA_EMP_TMOVPADRAOGRFMGR::SetDados() {
  if (FState == sdBrowserDAO || FState == sdNoneDAO) Append();
  // An unbound edit leaves its column as it is.
  if (FCODEMPMGR) FieldByName("BDCODEMP").SetAsVariant(GetValorEdit(FCODEMPMGR));
  if (FCHAVEMGR) SetCHAVE(GetInteiroEdit(FCHAVEMGR, 0));
  if (FCODTERSAIMGR) SetCODTERSAI(GetValorEdit(FCODTERSAIMGR));
  if (FCODTERENTMGR) SetCODTERENT(GetValorEdit(FCODTERENTMGR));
  if (FCODTERTRANSMGR) SetCODTERTRANS(GetValorEdit(FCODTERTRANSMGR));
  if (FUF1MGR) SetCODUF1(GetValorEdit(FUF1MGR));
  if (FUF2MGR) SetCODUF2(GetValorEdit(FUF2MGR));
  if (FUF3MGR) SetCODUF3(GetValorEdit(FUF3MGR));
  if (FMODFRETEMGR) FieldByName("BDMODFRETE").SetAsVariant(ModoDoCombo(FMODFRETEMGR));
  if (FMODTRANSMGR) FieldByName("BDMODTRANS").SetAsVariant(ModoDoCombo(FMODTRANSMGR));
  if (FPlaca1MGR) SetPLACA1(FPlaca1MGR->Text());
  if (FPlaca2MGR) SetPLACA2(FPlaca2MGR->Text());
  if (FPlaca3MGR) SetPLACA3(FPlaca3MGR->Text());
}

void TOKA_EMP_TMOVPADRAOGRFMGR::Show(TComponent* prSender) {
  TOKA_EMP_TMOVPADRAOGRF::Show(prSender);
  CarregarDados();
}

void TOKA_EMP_TMOVPADRAOGRFMGR::Confirmar() { TOKA_EMP_TMOVPADRAOGRF::Confirmar(); }

void TOKA_EMP_TMOVPADRAOGRFMGR::ShowGridImportacao(TComponent* prSender, TDAOFactory* prCDS,
                                                   const std::string& prTela) {
  FListaObj.clear();
  FListaObj.emplace_back(static_cast<TComponent*>(this));
  FListaObj.emplace_back(static_cast<TComponent*>(prCDS));
  TDAOFactory* wDados = prCDS ? prCDS : this;
  if (wDados->IsEmpty()) {
    DlgInfOk("Não há dados a serem importados!");
    return;
  }
  TPackagesUtil::CarregaFormParamsObj(prTela, prSender, FListaObj);
}

std::string TOKA_EMP_TMOVPADRAOGRFMGR::PrefixoInconsistencia() {
  std::string wClasse = UpperCase(ClassName());
  std::string w = "Lançamento GRF";
  if (wClasse == "TOKA_EMP_TMOVENTGRFMGR")
    w += " de entrada";
  else if (wClasse == "TOKA_EMP_TMOVSAIGRFMGR")
    w += " de saída";
  return w + " - chave " + QuotedStr(IntToStr(GetCHAVE()));
}

void TOKA_EMP_TMOVPADRAOGRFMGR::GetInconsistenciaRegistroDAO(TInconsistencias_KVT* prLista) {
  TOKA_EMP_TMOVPADRAOGRF::GetInconsistenciaRegistroDAO(prLista);
  if (!prLista) return;
  const std::string wPrefixo = PrefixoInconsistencia();
  const TListaPK wChave = GetObjListaPK();
  auto wAtencao = [&](const char* prTexto) { prLista->Add_Atencao(wPrefixo + prTexto, false, &wChave); };
  if (GetCODTERSAI() == 0) wAtencao(": Participante de saída não informado ou inconsistente!");
  if (GetCODTERENT() == 0) wAtencao(": Participante de entrega não informado ou inconsistente!");
  if (GetCODTERTRANS() == 0) wAtencao(": Transportador não informado ou inconsistente!");
  if (TField* wCidade = FindField("BDCIDTERTRANS"); wCidade && Trim(wCidade->AsString()).empty())
    wAtencao(": Cidade do participante não informada!");
  if (FieldByName("BDMODFRETE").IsNull()) wAtencao(": Modalidade de frete não informado ou inconsistente!");
}

}  // namespace escrita
