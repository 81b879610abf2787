#include "ui/frames/uApuracao_Empresa_Padrao_YK.h"

#include <memory>

#include "platform/kvt/Dialogos.h"
#include "platform/kvt/controles/Edit_Codigo_Search_KVT.h"
#include "platform/kvt/dao/ApuracaoPadraoMGR.h"
#include "platform/kvt/dao/SQLMGR.h"
#include "platform/kvt/dao/TextoSQL.h"
#include "platform/rtl/StrUtils.h"
#include "platform/rtl/StringList.h"
#include "platform/vcl/Edit_Date_Padrao_KVT.h"
#include "ui/controls/uComboBox_YK.h"

namespace escrita {

namespace uApuracao_Empresa_Padrao_YK_ {

TEdit_Date_Padrao_KVT* Referencia(TWinControl* prTela, const char* prNome) {
  auto* w = CriaControle<TEdit_Date_Padrao_KVT>(prTela, prNome);
  w->SetReferencia(true);
  return w;
}

// The screens the host creates by class name while the module is loaded.
struct TRegistroClasses_Apuracao {
  TRegistroClasses_Apuracao() {
    TClassRegistry::RegisterClass(TfrApuracao_Empresa_Padrao_YK::StaticClassName(), [](TComponent* prOwner) -> TComponent* {
      return CreateForm<TfrApuracao_Empresa_Padrao_YK>(prOwner);
    });
    TClassRegistry::RegisterClass(TfrApuracao_Empresa_RefIniFim_YK::StaticClassName(),
                                  [](TComponent* prOwner) -> TComponent* {
                                    return CreateForm<TfrApuracao_Empresa_RefIniFim_YK>(prOwner);
                                  });
    TClassRegistry::RegisterClass(TfrFiltro_Consulta_Apuracao_Impostos_Padrao::StaticClassName(),
                                  [](TComponent* prOwner) -> TComponent* {
                                    return CreateForm<TfrFiltro_Consulta_Apuracao_Impostos_Padrao>(prOwner);
                                  });
  }
  ~TRegistroClasses_Apuracao() {
    TClassRegistry::UnRegisterClass(TfrApuracao_Empresa_Padrao_YK::StaticClassName());
    TClassRegistry::UnRegisterClass(TfrApuracao_Empresa_RefIniFim_YK::StaticClassName());
    TClassRegistry::UnRegisterClass(TfrFiltro_Consulta_Apuracao_Impostos_Padrao::StaticClassName());
  }
};
const TRegistroClasses_Apuracao gRegistroClasses_Apuracao;

// Runs prPasso with a manager of the pool, always given back.
template <class F>
auto ComSQLMgr(F&& prPasso) {
  TSQLMGR* wSQL = getSQLMgr_do_Pool();
  try {
    auto wResultado = prPasso(*wSQL);
    devolveSQLMgr_Pool(wSQL);
    return wResultado;
  } catch (...) {
    devolveSQLMgr_Pool(wSQL);
    throw;
  }
}

}  // namespace uApuracao_Empresa_Padrao_YK_

std::string SiglaUFEmpresa(int prCodEmp, int prReferencia) {
  return uApuracao_Empresa_Padrao_YK_::ComSQLMgr([&](TSQLMGR& prSQL) {
    TTextoSQL w("select BDSIGLAUF from SP_CONSULTAEMPRESAS(");
    w << prReferencia << ", " << prCodEmp << ")";
    prSQL.CommandText(w.Texto(), eaOpen);
    return prSQL.IsEmpty() ? std::string() : AnsiUpperCase(Trim(prSQL.CampoTexto("BDSIGLAUF")));
  });
}

bool VerificaUFEmpresa(TEdit_Codigo_Search_KVT& prEdit, const std::string& prUF, int prReferencia, TControl& prBotao) {
  const int wCodEmp = prEdit.GetCodigo();
  const std::string wUF = AnsiUpperCase(Trim(prUF));
  if (wUF.empty() || wCodEmp <= 0) return true;
  prEdit.ExecutaSearch();
  if (SiglaUFEmpresa(wCodEmp, prReferencia) != wUF) {
    DlgWarOk("Cidade da empresa não é de " + prUF + ", portanto não poderá realizar este tipo de apuração!");
    if (prEdit.CanFocus()) prEdit.SetFocus();
    prBotao.SetEnabled(false);
    return false;
  }
  prBotao.SetEnabled(true);
  return true;
}

// ---- assessment screen with references -------------------------------------------------------

TfrApuracao_Empresa_RefIniFim_YK::TfrApuracao_Empresa_RefIniFim_YK(TComponent* prOwner)
    : TfrApuracao_Empresa_Padrao_YK(prOwner) {
  using namespace uApuracao_Empresa_Padrao_YK_;
  lbRefIni = CriaRotulo(this, "lbRefIni", "Referência Inicial:");
  edRefIni = Referencia(this, "edRefIni");
  lbRefFim = CriaRotulo(this, "lbRefFim", "Referência final:");
  edRefFim = Referencia(this, "edRefFim");
  edRefFim->OnExit = [this](TComponent* prSender) {
    bool wInconsistente = false;
    edRefFimValidar(prSender, wInconsistente);
  };
}

void TfrApuracao_Empresa_RefIniFim_YK::BeforeExportarSequencia(const TDadosSequencia_KVT& prDados) {
  TfrApuracao_Empresa_Padrao_YK::BeforeExportarSequencia(prDados);
  edRefIni->SetData_AnoMesBD(prDados.ReferenciaInicial);
  edRefFim->SetData_AnoMesBD(prDados.ReferenciaFinal);
}

void TfrApuracao_Empresa_RefIniFim_YK::CreateDAO() {
  TfrApuracao_Empresa_Padrao_YK::CreateDAO();
  FDAO->CommandText("select first 1 bdcodemp from TEMPRESAS", eaOpen);
}

void TfrApuracao_Empresa_RefIniFim_YK::SetCriaDaoApuracao() {
  TfrApuracao_Empresa_Padrao_YK::SetCriaDaoApuracao();
  if (FDaoApuracao == nullptr) return;
  FDaoApuracao->SetRefIni(edRefIni->GetData_AnoMesBD());
  FDaoApuracao->SetRefFim(edRefFim->GetData_AnoMesBD());
}

void TfrApuracao_Empresa_RefIniFim_YK::edRefFimValidar(TComponent*, bool&) {
  const std::string wSemBarra = Trim(StringReplace(edRefFim->GetTextSemMask(), "/", "", {rfReplaceAll}));
  if (!wSemBarra.empty() && wSemBarra.size() < 6) edRefFim->CompletaData();
}

bool TfrApuracao_Empresa_RefIniFim_YK::ValidaEmpresaConf(const std::string& prColuna) {
  const int wCodEmp = edCODEMP->GetCodigo();
  const std::string wColuna = Trim(prColuna);
  if (wCodEmp <= 0 || wColuna.empty()) return true;
  return uApuracao_Empresa_Padrao_YK_::ComSQLMgr([&](TSQLMGR& prSQL) {
    // Only a column of the view is read.
    TTextoSQL wExiste(
        "select 1 from RDB$RELATION_FIELDS where RDB$RELATION_NAME = 'VW_EMP_REF_TOTAL' and RDB$FIELD_NAME = ");
    wExiste.Literal(UpperCase(wColuna));
    prSQL.CommandText(wExiste.Texto(), eaOpen);
    if (prSQL.IsEmpty()) throw Exception("Parâmetro da empresa desconhecido: " + wColuna + ".");
    prSQL.SetCompentencia(edRefIni->GetData_AnoMesBD());
    TTextoSQL w("SELECT ");
    w.Identificador(UpperCase(wColuna)) << " AS BDVALOR FROM VW_EMP_REF_TOTAL WHERE BDCODEMP = " << wCodEmp;
    prSQL.CommandText(w.Texto(), eaOpen);
    if (prSQL.IsEmpty()) return false;
    return prSQL.CampoMoeda("BDVALOR") > Currency();
  });
}

// ---- filter of the tax-assessment consultation -------------------------------------------------

TfrFiltro_Consulta_Apuracao_Impostos_Padrao::TfrFiltro_Consulta_Apuracao_Impostos_Padrao(TComponent* prOwner)
    : TfrProcesso_Empresa_Padrao_KVT(prOwner) {
  using namespace uApuracao_Empresa_Padrao_YK_;
  SetCaption("Filtro da consulta de apuração de impostos");
  lbRefIni = CriaRotulo(this, "lbRefIni", "Referência Inicial:");
  edRefIni = Referencia(this, "edRefIni");
  lbRefFim = CriaRotulo(this, "lbRefFim", "Referência final:");
  edRefFim = Referencia(this, "edRefFim");
  lbPerApu = CriaRotulo(this, "lbPerApu", "Período de apuração:");
  lbPerApu->SetVisible(false);
  cbPerApu = CriaControle<TComboBox_YK>(this, "cbPerApu");
  cbPerApu->SetTipoComboBox(tbTipoPerApuracaoIRLP);
  cbPerApu->SetAceitaVazio(false);
  cbPerApu->SetVisible(false);
  spConsultaProcesso->SetVisible(false);
  spSeparadorConsulta->SetVisible(false);
}

void TfrFiltro_Consulta_Apuracao_Impostos_Padrao::FormShow(TComponent* prSender) {
  TfrProcesso_Empresa_Padrao_KVT::FormShow(prSender);
  SetHeight(225);
  SetWidth(575);
}

void TfrFiltro_Consulta_Apuracao_Impostos_Padrao::AfterAddButtons() {
  TfrProcesso_Empresa_Padrao_KVT::AfterAddButtons();
  spOK->SetImagem("SPCONSULTA");
}

void TfrFiltro_Consulta_Apuracao_Impostos_Padrao::SetListaObj(const std::vector<TObjetoTela>& prLista) {
  TfrProcesso_Empresa_Padrao_KVT::SetListaObj(prLista);
  FUFApuracao.clear();
  if (prLista.empty()) return;
  const auto* wLinhas = dynamic_cast<const TStrings*>(prLista.front().FObjeto);
  if (wLinhas == nullptr) wLinhas = dynamic_cast<const TStrings*>(prLista.front().FComponente);
  if (wLinhas != nullptr && wLinhas->Count() > 0) FUFApuracao = wLinhas->Strings(0);
}

void TfrFiltro_Consulta_Apuracao_Impostos_Padrao::edCODEMPExit() {
  TfrProcesso_Empresa_Padrao_KVT::edCODEMPExit();
  VerificaUFGIA();
}

void TfrFiltro_Consulta_Apuracao_Impostos_Padrao::VerificaUFGIA() {
  VerificaUFEmpresa(*edCODEMP, FUFApuracao, edRefIni->GetData_AnoMesBD(), *spOK);
}

void TfrFiltro_Consulta_Apuracao_Impostos_Padrao::FimProcesso() {
  using namespace uApuracao_Empresa_Padrao_YK_;
  TfrProcesso_Empresa_Padrao_KVT::FimProcesso();
  const TTypeComboBox_YK wTipo = cbPerApu->TipoComboBox();
  const bool wPerApuDado = wTipo == tbTipoTotalIPI || (wTipo == tbTipoPerApuracaoIRLP && cbPerApu->Visible());
  if (!wPerApuDado) FPerApu = cbPerApu->ItemIndex() > 0 ? taTrimestral : taMensal;
  FListaResultado = {TObjetoTela(edCODEMP),
                     TObjetoTela(edRefIni),
                     TObjetoTela(edRefFim),
                     TObjetoTela::Inteiro(FPerApu),
                     TObjetoTela(static_cast<TObject*>(FListaPerApu)),
                     TObjetoTela(static_cast<TObject*>(nullptr)),
                     TObjetoTela(static_cast<TObject*>(nullptr)),
                     TObjetoTela(static_cast<TObject*>(nullptr))};
}

// ---- configuration header ----------------------------------------------------------------------

TfrCadConfiguracaoPadrao::TfrCadConfiguracaoPadrao(TComponent* prOwner) : TfrCadastro_Padrao_KVT(prOwner) {
  using namespace uApuracao_Empresa_Padrao_YK_;
  lbCODCONF = CriaRotulo(this, "lbCODCONF", "Código:");
  edCODCONF = CriaControle<TEdit_Codigo_Search_KVT>(this, "edCODCONF");
  edCODCONF->OnEnter = [this](TComponent*) { edCODCONFEnter(); };
  lbCODCOPIA = CriaRotulo(this, "lbCODCOPIA", "Copiar fórmulas do plano:");
  pnCODCOPIA = CriaControle<TPanel>(this, "pnCODCOPIA");
  edCODCOPIA = CriaControle<TEdit_Codigo_Search_KVT>(this, "edCODCOPIA");
  spCODCOPIA = CriaControle<TBotaoBarra_KVT>(this, "spCODCOPIA");
  spCODCOPIA->SetHint("Consultar");
  lbDESC = CriaRotulo(this, "lbDESC", "* Descrição:");
  edDESC = CriaControle<TEdit>(this, "edDESC");
}

TfrCadConfiguracaoPadrao::~TfrCadConfiguracaoPadrao() { FreeAndNil(FCopiaPlano); }

void TfrCadConfiguracaoPadrao::SetCopiaPlano(TCriaPlanosCopia* prCopia) {
  if (prCopia == FCopiaPlano) return;
  FreeAndNil(FCopiaPlano);
  FCopiaPlano = prCopia;
}

void TfrCadConfiguracaoPadrao::edCODCONFEnter() { edCODCOPIA->Clear(); }

void TfrCadConfiguracaoPadrao::FormClose(TComponent* prSender, TCloseAction& prAction) {
  TfrCadastro_Padrao_KVT::FormClose(prSender, prAction);
  FreeAndNil(FCopiaPlano);
}

void TfrCadConfiguracaoPadrao::pSetCopiaCampo(bool prHabilita) {
  lbCODCOPIA->SetEnabled(prHabilita);
  edCODCOPIA->SetEnabled(prHabilita);
  spCODCOPIA->SetEnabled(prHabilita);
  pnCODCOPIA->SetEnabled(prHabilita);
}

void TfrCadConfiguracaoPadrao::pCopiaPlanos() {
  if (FCopiaPlano == nullptr || !edCODCOPIA->Enabled()) return;
  const Variant wCopiar = edCODCOPIA->Valor();
  if (wCopiar.IsNull() || Trim(edCODCOPIA->Text()).empty()) return;
  const Variant wPlano = edCODCONF->Valor();
  if (!wPlano.IsNull() && wPlano.AsInteger() == wCopiar.AsInteger()) return;
  FCopiaPlano->SetCodigoNovoPlano(wPlano.IsNull() ? 0 : wPlano.AsInteger());
  FCopiaPlano->SetCodigoCopiar(wCopiar.AsInteger());
  FCopiaPlano->CriarCopia();
}

}  // namespace escrita
