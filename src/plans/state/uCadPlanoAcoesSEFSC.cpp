// The action screens of the state adjustment-code plans: the base frame of the kinds and the
// SEF-SC frame.

#include "plans/state/uCadPlanoAcoesSEFSC.h"

#include <algorithm>

#include "platform/kvt/Dialogos.h"
#include "platform/kvt/controles/Edit_Codigo_Search_KVT.h"
#include "platform/kvt/dao/Conexao.h"
#include "platform/kvt/dao/SQLMGR.h"
#include "platform/kvt/dao/TextoSQL.h"
#include "platform/rtl/StrUtils.h"
#include "platform/vcl/CheckBox_Padrao_KVT.h"
#include "platform/vcl/StdCtrls.h"
#include "plans/state/uOKA_BASE_TPLANOACOESCATPadrao.h"

namespace escrita {

namespace uCadPlanoAcoesSEFSC_ {

// The adjustments whose standard code enables the sub-assessment adjustment.
constexpr const char* cCodigosSubApuracao[] = {
    "SC020041",   "SC020047",   "SC020052",   "SC10000001", "SC10000002", "SC10000010", "SC10000012",
    "SC10000019", "SC10000033", "SC10000041", "SC10000042", "SC10000047", "SC10000048", "SC10000049",
    "SC10000055", "SC10000056", "SC10000062", "SC10000063", "SC10000064", "SC10000065", "SC10000066",
    "SC10000067", "SC10000070", "SC10000075", "SC10000077", "SC10000079", "SC10000080", "SC20000003",
    "SC10000024", "SC10000025", "SC10000029", "SC10000112", "SC10000135"};
constexpr const char* cCodigoIPM = "SC90000003";

void Percorre(TWinControl* prControl, const std::function<void(TControl*)>& prFaz) {
  if (!prControl) return;
  for (int i = 0; i < prControl->ControlCount(); ++i) {
    TControl* c = prControl->Controls(i);
    prFaz(c);
    if (auto* w = dynamic_cast<TWinControl*>(c)) Percorre(w, prFaz);
  }
}

}  // namespace uCadPlanoAcoesSEFSC_
using namespace uCadPlanoAcoesSEFSC_;

// ---- base screen --------------------------------------------------------------------------------

TfrCadPlanoAcoesCATPadrao::TfrCadPlanoAcoesCATPadrao(TComponent* prOwner) : TFrame(prOwner) {
  edCODPLACAT = CriaControle<TEdit_Codigo_Search_KVT>(this, "edCODPLACAT");
  edCHAVE = CriaControle<TEdit_Codigo_Search_KVT>(this, "edCHAVE");
  edCHAVE->SetAceitaVazio(true);
  cbMOVIMENTO = CriaControle<TComboBox>(this, "cbMOVIMENTO");
  for (const char* i : {"1 - Ambos (entrada/saída)", "2 - Somente entradas", "3 - Somente saídas"})
    cbMOVIMENTO->AddItem(i, nullptr);
  edCODNAT = CriaControle<TEdit_Codigo_Search_KVT>(this, "edCODNAT");
  edCODNAT->SetAceitaMultiSelecao(true);
  edCODCST = CriaControle<TEdit_Codigo_Search_KVT>(this, "edCODCST");
  edCODCST->SetAceitaMultiSelecao(true);
}

TfrCadPlanoAcoesCATPadrao::~TfrCadPlanoAcoesCATPadrao() { delete FDAOAcoes; }

void TfrCadPlanoAcoesCATPadrao::edCHAVEExit() { LimpaCamposMultiSelecao(); }

void TfrCadPlanoAcoesCATPadrao::LimpaCamposMultiSelecao() {
  for (TEdit_Codigo_Search_KVT* e : {edCODNAT, edCODCST, FEditCodProd}) {
    if (!e) continue;
    e->SetSelecionados({});
    e->SetText("");
  }
}

void TfrCadPlanoAcoesCATPadrao::CheckedCheckbox(bool prEnabled, TWinControl* prControl) {
  Percorre(prControl, [prEnabled](TControl* c) {
    if (auto* b = dynamic_cast<TCheckBox*>(c)) b->SetChecked(prEnabled);
  });
}

void TfrCadPlanoAcoesCATPadrao::EnabledCheckbox(bool prEnabled, TWinControl* prControl) {
  Percorre(prControl, [prEnabled](TControl* c) { c->SetEnabled(prEnabled); });
}

std::vector<int> TfrCadPlanoAcoesCATPadrao::Codigos(TEdit_Codigo_Search_KVT* e) {
  if (!e) return {};
  std::vector<int> w = e->GetListaSelecionados();
  if (w.empty() && e->GetCodigo() > 0) w.push_back(e->GetCodigo());
  return w;
}

std::vector<std::string> TfrCadPlanoAcoesCATPadrao::SetDadosVinc(int prPlano, int prChave) {
  const std::string& wTabela = FDAOAcoes->TabelaAcoesVinc();
  const bool wSEFSC = SameText(wTabela, "OKA_BASE_TVINCPLANOSEFSC"), wAjuste = SameText(wTabela, "OKA_BASE_TVINCACAOAJUSTE");
  const std::vector<int> wNat = Codigos(edCODNAT), wCST = Codigos(edCODCST),
                         wProd = wSEFSC || wAjuste ? Codigos(FEditCodProd) : std::vector<int>{},
                         wNCM = wSEFSC || wAjuste ? Codigos(FEditCodNCM) : std::vector<int>{},
                         wTer = wAjuste ? Codigos(FEditCodTer) : std::vector<int>{};
  const size_t n = std::max({wNat.size(), wCST.size(), wProd.size(), wNCM.size(), wTer.size()});
  std::vector<std::string> w;
  auto Codigo = [](TTextoSQL& s, const std::vector<int>& l, size_t i) {
    if (i < l.size() && l[i] != 0)
      s << l[i];
    else
      s << "NULL";
  };
  for (size_t i = 0; i < n; ++i) {
    // BDORDEM is numbered by the link table's trigger, one after another inside the action.
    TTextoSQL s("INSERT INTO ");
    s.Identificador(wTabela) << " (";
    s.Identificador(FDAOAcoes->FieldCodPlaCat()) << ", BDCHAVE, BDCODNAT, BDCODCST";
    if (wSEFSC) s << ", BDCODPROD, BDNCMPROD";
    if (wAjuste) s << ", BDCODPROD, BDNCMPROD, BDCODTER";
    s << ") VALUES (" << prPlano << ", " << prChave << ", ";
    Codigo(s, wNat, i);
    s << ", ";
    Codigo(s, wCST, i);
    if (wSEFSC || wAjuste) {
      s << ", ";
      Codigo(s, wProd, i);
      s << ", ";
      Codigo(s, wNCM, i);
    }
    if (wAjuste) {
      s << ", ";
      Codigo(s, wTer, i);
    }
    s << ")";
    w.push_back(s.Texto());
  }
  return w;
}

// ---- SEF-SC screen ------------------------------------------------------------------------------

TfrCadPlanoAcoesSEFSC::TfrCadPlanoAcoesSEFSC(TComponent* prOwner) : TfrCadPlanoAcoesCATPadrao(prOwner) {
  auto* m = TOKA_BASE_TPLANOACOESSEFSCMGR::CreateMgr(nullptr, true);
  FDAOAcoes = m;
  edCODPROD = CriaControle<TEdit_Codigo_Search_KVT>(this, "edCODPROD");
  edCODPROD->SetAceitaMultiSelecao(true);
  edNCMPROD = CriaControle<TEdit_Codigo_Search_KVT>(this, "edNCMPROD");
  edNCMPROD->SetAceitaMultiSelecao(true);
  edCODOBSC195 = CriaControle<TEdit_Codigo_Search_KVT>(this, "edCODOBSC195");
  edCODAJUC197 = CriaControle<TEdit_Codigo_Search_KVT>(this, "edCODAJUC197");
  edSUBCODAJUC197 = CriaControle<TEdit_Codigo_Search_KVT>(this, "edSUBCODAJUC197");
  edSUBCODAJUC197->SetEnabled(false);
  edORDEMITEM1400 = CriaControle<TEdit_Codigo_Search_KVT>(this, "edORDEMITEM1400");
  edORDEMITEM1400->SetEnabled(false);
  edPERCENTUAL = CriaControle<TEdit>(this, "edPERCENTUAL");
  cbVALOR = CriaControle<TComboBox>(this, "cbVALOR");
  for (const char* i : {"Valor", "Base x Alíquota", "An2, Art 15, X - Leite in natura", "Base x Alíquota(reais)"})
    cbVALOR->AddItem(i, nullptr);
  gbBaseValor = CriaControle<TPanel>(this, "gbBaseValor");
  auto* wSoma = CriaControle<TPanel>(this, "gbSOMA", gbBaseValor);
  auto* wSub = CriaControle<TPanel>(this, "gbSUBTRACAO", gbBaseValor);
  for (const char* a : {"PROD", "SEG", "FRETE", "DESPACESS", "ABAT", "DESC", "BSICMS", "ICMSST", "IPI", "ICMS", "STRET",
                        "VLRMONORETANT", "VLRMONODIF", "QTD", "VLRCREDPRESUMIDO"}) {
    CriaControle<TCheckBox_Padrao_KVT>(this, std::string("cbSUM") + a, wSoma);
    CriaControle<TCheckBox_Padrao_KVT>(this, std::string("cbDEC") + a, wSub);
  }
  pnNatureza = CriaControle<TPanel>(this, "pnNatureza");
  pnConsultaCST = CriaControle<TPanel>(this, "pnConsultaCST");
  pnProduto_FIL = CriaControle<TPanel>(this, "pnProduto_FIL");
  pnNCMPROD = CriaControle<TPanel>(this, "pnNCMPROD");
  pnClassificacaoNCM = CriaControle<TPanel>(this, "pnClassificacaoNCM");
  SetEditCodProd(edCODPROD);
  SetEditCodNCM(edNCMPROD);
}

void TfrCadPlanoAcoesSEFSC::CarregaAcao(int prPlano, int prChave) {
  FIsLoadFields = true;
  edCODPLACAT->SetValor(prPlano);
  edCHAVE->SetValor(prChave);
  TTextoSQL w("select * from OKA_BASE_TPLANOACOESSEFSC where BDCODPLASEFSC = ");
  w << prPlano << " and BDCHAVE = " << prChave;
  FDAOAcoes->CommandText(w.Texto());
  for (TEdit_Codigo_Search_KVT* e : {edCODNAT, edCODCST, edNCMPROD, edCODPROD}) e->SetSelecionados({});
  FIsLoadFields = false;
  // The action's links, one filter column at a time.
  auto Lista = [&](TTextoSQL::TTrecho prColuna) {
    std::vector<int> r;
    std::unique_ptr<TSQLMGR> q(TSQLMGR::CreateMgr(nullptr));
    TTextoSQL s("select ");
    s << prColuna << " from OKA_BASE_TVINCPLANOSEFSC where BDCODPLASEFSC = " << prPlano << " and BDCHAVE = " << prChave
      << " and " << prColuna << " is not null order by BDORDEM";
    q->CommandText(s.Texto(), eaOpen);
    for (q->First(); !q->Eof(); q->Next())
      if (const int c = q->Fields(0).AsInteger(); c != 0) r.push_back(c);
    return r;
  };
  const auto wCST = Lista("BDCODCST");
  edCODCST->SetSelecionados(wCST);
  pnConsultaCST->SetCaption(wCST.empty() ? "Todas as CSTs" : "CSTs Selecionadas");
  const auto wNat = Lista("BDCODNAT");
  edCODNAT->SetSelecionados(wNat);
  pnNatureza->SetCaption(wNat.empty() ? "Todas as CFOPs" : "CFOPs Selecionadas");
  pnClassificacaoNCM->SetCaption("");
  const auto wProd = Lista("BDCODPROD");
  if (wProd.empty()) {
    pnProduto_FIL->SetCaption("Todos os Produtos");
    const auto wNCM = Lista("BDNCMPROD");
    edNCMPROD->SetSelecionados(wNCM);
    pnNCMPROD->SetCaption(wNCM.empty() ? "Todas as NCMs" : "NCMs selecionadas");
  } else {
    edCODPROD->SetSelecionados(wProd);
    pnProduto_FIL->SetCaption("Produtos Selecionadas");
  }
  edCODPRODExit();
  edNCMPRODExit();
}

void TfrCadPlanoAcoesSEFSC::edCODPRODExit() {
  edNCMPROD->SetEnabled(Codigos(edCODPROD).empty());
}

void TfrCadPlanoAcoesSEFSC::edNCMPRODExit() {
  const bool wTemNCM = !Codigos(edNCMPROD).empty();
  if (!wTemNCM) {
    pnClassificacaoNCM->SetCaption("");
    pnNCMPROD->SetCaption("Todas as NCMs");
  } else if (!edNCMPROD->GetListaSelecionados().empty()) {
    pnClassificacaoNCM->SetCaption("");
    pnNCMPROD->SetCaption("NCMs selecionadas");
  }
  edCODPROD->SetEnabled(!wTemNCM);
}

bool TfrCadPlanoAcoesSEFSC::GravaAcao() {
  TOKA_BASE_TPLANOACOESCATPadrao* m = FDAOAcoes;
  TConexaoBanco& c = m->Conexao();
  try {
    TEscopoTransacao t(c);
    const int wPlano = edCODPLACAT->GetCodigo();
    if (wPlano <= 0) throw Exception("o código do plano não foi informado.");
    const bool wNova = m->GetState() == sdInsertDAO;
    m->SetCODPLACAT(wPlano);
    // A new action takes its number from the server; an edited one keeps its own.
    if (wNova) m->SetCHAVE(m->GetChaveServidor(wPlano, edCHAVE->GetCodigo(), 1));
    const int wChave = m->GetCHAVE();
    m->Post();
    TTextoSQL d("DELETE FROM ");
    d.Identificador(m->TabelaAcoesVinc()) << " VINC WHERE VINC.";
    d.Identificador(m->FieldCodPlaCat()) << " = " << wPlano << " AND VINC.BDCHAVE = " << wChave;
    c.ExecSQL(d.Texto());
    for (const std::string& s : SetDadosVinc(wPlano, wChave)) c.ExecSQL(s);
    t.Commit();
    edCHAVE->SetValor(wChave);
    return true;
  } catch (const Exception& e) {
    MessageDlgKVT("Erro na gravação da ação do plano de configuração " + m->DescPlano() + "!\rErro: " + e.Message(),
                  mtWarning, {mbOK}, 0);
    return false;
  }
}

void TfrCadPlanoAcoesSEFSC::cbVALORChange() {
  const int i = cbVALOR->ItemIndex();
  const bool wPercentual = i >= 1 && i <= 3;
  edPERCENTUAL->SetEnabled(wPercentual);
  if (!wPercentual) edPERCENTUAL->SetText("");
  const bool wBase = i != 2;
  if (gbBaseValor->Enabled() != wBase) {
    gbBaseValor->SetEnabled(wBase);
    EnabledCheckbox(wBase, gbBaseValor);
    CheckedCheckbox(false, gbBaseValor);
  }
}

void TfrCadPlanoAcoesSEFSC::edCODAJUC197AfterSearch(const std::string& prCodAjuPad) {
  const std::string w = Trim(prCodAjuPad);
  const bool wSub = std::any_of(std::begin(cCodigosSubApuracao), std::end(cCodigosSubApuracao),
                                [&w](const char* c) { return w == c; });
  edSUBCODAJUC197->SetEnabled(wSub);
  if (!wSub && !FIsLoadFields) edSUBCODAJUC197->SetText("");
  const bool wIPM = w == cCodigoIPM;
  edORDEMITEM1400->SetEnabled(wIPM);
  if (!wIPM && !FIsLoadFields) edORDEMITEM1400->SetText("");
}

void RegistraTelasPlanoAcoesCAT() {
  if (!TClassRegistry::IsRegistered(TfrCadPlanoAcoesSEFSC::StaticClassName()))
    RegisterComponentClass<TfrCadPlanoAcoesSEFSC>();
}

namespace uCadPlanoAcoesSEFSC_ {
const bool gRegistro = (RegistraTelasPlanoAcoesCAT(), true);
}  // namespace uCadPlanoAcoesSEFSC_

}  // namespace escrita
