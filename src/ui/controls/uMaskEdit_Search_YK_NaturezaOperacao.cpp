#include "ui/controls/uMaskEdit_Search_YK_NaturezaOperacao.h"

#include <memory>

#include "core/uClasses_YK.h"
#include "core/uOKA_BASE_TNATOPCONFSNDBMGR.h"
#include "entries/headers/NaturezaOperacao.h"
#include "platform/kvt/Dialogos.h"
#include "platform/kvt/PackagesUtil.h"
#include "platform/kvt/controles/ComboBox_Padrao_KVT.h"
#include "platform/kvt/controles/Edit_Codigo_Search_KVT.h"
#include "platform/kvt/controles/Edit_Numerico_Padrao_KVT.h"
#include "platform/kvt/dao/DAOFactory.h"
#include "platform/kvt/dao/SQLMGR.h"
#include "platform/kvt/dao/SimplesNacional_Util.h"
#include "platform/kvt/dao/TextoSQL.h"
#include "platform/rtl/StrUtils.h"
#include "platform/vcl/Edit_Date_Padrao_KVT.h"
#include "platform/vcl/ExtCtrls.h"
#include "platform/vcl/StdCtrls.h"
#include "ui/controls/uComboBox_YK.h"
#include "ui/controls/uEdit_Codigo_Search_YK.h"

namespace escrita {

namespace uMaskEdit_Search_YK_NaturezaOperacao_ {

bool Entre(int prValor, std::initializer_list<int> prLista) {
  for (int v : prLista)
    if (v == prValor) return true;
  return false;
}

// Transport and consumer documents, whose CFOP may take any first digit of its side.
bool ModeloTransporte(int prModelo, bool prCom65) {
  return (prModelo >= 7 && prModelo <= 13) || Entre(prModelo, {57, 59, 63, 67}) || (prCom65 && prModelo == 65);
}

// The first row's first column as text of a program statement ("" when none).
std::string Primeiro(const TTextoSQL& prSQL) {
  std::unique_ptr<TSQLMGR> w(TSQLMGR::CreateMgr(nullptr));
  w->CommandText(prSQL.Texto());
  if (w->IsEmpty() || w->FieldCount() == 0) return std::string();
  return w->Fields(0).AsString();
}

// The digits of a masked CFOP text as a number (0 when none or too many).
int CodigoDoTexto(const std::string& prTexto) {
  const std::string w = SoNumeros(prTexto);
  if (w.empty() || w.size() > 7) return 0;
  return StrToIntDef(w, 0);
}

// Natures whose first digit is one of prDigitos.
void CondicaoDigitos(TTextoSQL& prSQL, std::initializer_list<int> prDigitos) {
  prSQL << " and (";
  bool wPrimeiro = true;
  for (int d : prDigitos) {
    if (!wPrimeiro) prSQL << " or ";
    wPrimeiro = false;
    prSQL << "(n.BDCODNAT >= " << d * 1000000 << " and n.BDCODNAT < " << (d + 1) * 1000000 << ")";
  }
  prSQL << ")";
}

}  // namespace uMaskEdit_Search_YK_NaturezaOperacao_

using namespace uMaskEdit_Search_YK_NaturezaOperacao_;

// ---- TMaskEdit_Search_YK_NaturezaOperacao

TMaskEdit_Search_YK_NaturezaOperacao::TMaskEdit_Search_YK_NaturezaOperacao(TComponent* prOwner)
    : TMaskEdit_Search_Padrao_YK(prOwner) {
  SetEditMask("9.999-999;1; ");
  SetMaxLength(9);
  AjustaWidthMask();
  SetWidth(Width() + 7);
}

TMaskEdit_Search_YK_NaturezaOperacao::~TMaskEdit_Search_YK_NaturezaOperacao() {
  SetComboModelo(nullptr);
  SetEditCodObservacao(nullptr);
  SetEditReducaoBCICMS(nullptr);
  SetEditEmpresa(nullptr);
  SetEditTerceiro(nullptr);
  SetEditCidPrest(nullptr);
  SetEditModelo(nullptr);
  SetEditAtividadeMunicipal(nullptr);
  SetEditDataLan(nullptr);
  SetEditCodigoCidadeSer(nullptr);
  SetEditOperacaoInterna(nullptr);
}

template <class T>
void TMaskEdit_Search_YK_NaturezaOperacao::Liga(T*& prCampo, T* prNovo) {
  if (prCampo) prCampo->RemoveFreeNotification(this);
  prCampo = prNovo;
  if (prCampo) prCampo->FreeNotification(this);
}

void TMaskEdit_Search_YK_NaturezaOperacao::SetComboModelo(TComboBox* p) { Liga(FComboModelo, p); }
void TMaskEdit_Search_YK_NaturezaOperacao::SetEditCodObservacao(TEdit_Codigo_Search_YK* p) { Liga(FEditCodObservacao, p); }
void TMaskEdit_Search_YK_NaturezaOperacao::SetEditReducaoBCICMS(TEdit_Percentual_Padrao_KVT* p) { Liga(FEditReducaoBCICMS, p); }
void TMaskEdit_Search_YK_NaturezaOperacao::SetEditEmpresa(TEdit_Codigo_Search_KVT* p) { Liga(FEditEmpresa, p); }
void TMaskEdit_Search_YK_NaturezaOperacao::SetEditTerceiro(TEdit_Codigo_Search_KVT* p) { Liga(FEditTerceiro, p); }
void TMaskEdit_Search_YK_NaturezaOperacao::SetEditCidPrest(TEdit_Codigo_Search_KVT* p) { Liga(FEditCidPrest, p); }
void TMaskEdit_Search_YK_NaturezaOperacao::SetEditModelo(TComboBox_Loockup_Padrao_YK* p) { Liga(FEditModelo, p); }
void TMaskEdit_Search_YK_NaturezaOperacao::SetEditAtividadeMunicipal(TEdit_Codigo_Search_KVT* p) {
  Liga(FEditAtividadeMunicipal, p);
}
void TMaskEdit_Search_YK_NaturezaOperacao::SetEditDataLan(TEdit_Date_Padrao_KVT* p) { Liga(FEditDataLan, p); }
void TMaskEdit_Search_YK_NaturezaOperacao::SetEditCodigoCidadeSer(TEdit_Codigo_Search_KVT* p) {
  Liga(FEditCodigoCidadeSer, p);
}
void TMaskEdit_Search_YK_NaturezaOperacao::SetEditOperacaoInterna(TCheckBox* p) { Liga(FEditOperacaoInterna, p); }

void TMaskEdit_Search_YK_NaturezaOperacao::Notification(TComponent* prComponent, TOperation prOperation) {
  TMaskEdit_Search_Padrao_YK::Notification(prComponent, prOperation);
  if (prOperation != opRemove) return;
  auto esquece = [prComponent](auto*& prCampo) {
    if (static_cast<TComponent*>(prCampo) == prComponent) prCampo = nullptr;
  };
  esquece(FComboModelo);
  esquece(FEditCodObservacao);
  esquece(FEditReducaoBCICMS);
  esquece(FEditEmpresa);
  esquece(FEditTerceiro);
  esquece(FEditCidPrest);
  esquece(FEditModelo);
  esquece(FEditAtividadeMunicipal);
  esquece(FEditDataLan);
  esquece(FEditCodigoCidadeSer);
  esquece(FEditOperacaoInterna);
  if (prComponent == FControlaSelect) FControlaSelect = nullptr;
  if (static_cast<TComponent*>(FDAOFactorySN) == prComponent) FDAOFactorySN = nullptr;
  if (static_cast<TComponent*>(FConsultaDAO) == prComponent) FConsultaDAO = nullptr;
}

TTipoMovimento TMaskEdit_Search_YK_NaturezaOperacao::getTipoMovimento() const {
  if (FTipoMovimento >= tmSaidas && FTipoMovimento <= tmSaidasInterestaduais) return tmSaidas;
  if (FTipoMovimento >= tmServicoEmitidos && FTipoMovimento <= tmServicoEmitidosInterestaduais) return tmServicoEmitidos;
  if (FTipoMovimento >= tmServicoRecebidos && FTipoMovimento <= tmServicoRecebidosInterestaduais) return tmServicoRecebidos;
  return tmEntradas;
}

void TMaskEdit_Search_YK_NaturezaOperacao::SetText(const std::string& prTexto) {
  const std::string wDigitos = SoNumeros(prTexto);
  if (wDigitos.size() == 7 || wDigitos.size() == 4) {
    TMaskEdit_Search_Padrao_YK::SetText(
        TNaturezaOperacaoMGR::GetMascaraNatureza(StrToIntDef(wDigitos, 0), true));
    return;
  }
  TMaskEdit_Search_Padrao_YK::SetText(prTexto);
}

int TMaskEdit_Search_YK_NaturezaOperacao::GetCodigo() const { return CodigoDoTexto(Text()); }

// ---- context: states, model, participant type

std::string TMaskEdit_Search_YK_NaturezaOperacao::UFTerceiro() {
  if (FEditTerceiro && FEditTerceiro->GetCodigo() > 0 && !FEditCidPrest) {
    TTextoSQL s("select first 1 BDSIGLAUF from VW_TTERCEIRO_SIMPLES where BDCODTER = ");
    s << FEditTerceiro->GetCodigo();
    return Trim(Primeiro(s));
  }
  if (FEditCidPrest) return FEditCidPrest->PanelAdicional() ? Trim(FEditCidPrest->PanelAdicional()->Caption()) : "";
  return Trim(FSiglaUFTerceiro);
}

std::string TMaskEdit_Search_YK_NaturezaOperacao::UFEmpresa() {
  if (!FEditEmpresa) return std::string();
  TTextoSQL s("select first 1 u.BDSIGLAUF from VW_TEMPRESAS_REF e join TUF u on (u.BDCODUF = e.BDCODUF) "
              "where e.BDCODEMP = ");
  s << FEditEmpresa->GetCodigo() << " order by e.BDREFEMP desc";
  return Trim(Primeiro(s));
}

std::string TMaskEdit_Search_YK_NaturezaOperacao::TextoModelo() const {
  return FEditModelo ? Trim(FEditModelo->Text()) : std::string();
}

int TMaskEdit_Search_YK_NaturezaOperacao::NumeroModelo() const {
  if (!FEditModelo) return 0;
  const Variant k = FEditModelo->GetKeyValue();
  return k.IsNull() ? StrToIntDef(TextoModelo(), 0) : k.AsInteger();
}

int TMaskEdit_Search_YK_NaturezaOperacao::TipoTerceiro() {
  if (!FEditTerceiro || FEditTerceiro->GetCodigo() <= 0) return 0;
  TTextoSQL s("select BDCODTIPO from TTERCEIRO where BDCODTER = ");
  s << FEditTerceiro->GetCodigo();
  return StrToIntDef(Primeiro(s), 0);
}

bool TMaskEdit_Search_YK_NaturezaOperacao::OperacaoInterna() const {
  return FEditOperacaoInterna && FEditOperacaoInterna->Checked();
}

bool TMaskEdit_Search_YK_NaturezaOperacao::DonoEhTelaLancamento() const {
  const TComponent* w = Owner();
  if (!w) return false;
  const std::string_view c = w->ClassName();
  return c == "TfrLancamentoEntrada" || c == "TfrLancamentoSaida" || c == "TfrLancamentoServico";
}

// ---- keys, enter, exit

void TMaskEdit_Search_YK_NaturezaOperacao::KeyDown(uint16_t& prKey, TShiftState prShift) {
  TMaskEdit_Search_Padrao_YK::KeyDown(prKey, prShift);
  if (prKey == VK_F4)
    TPackagesUtil::CarregaFormParamsObj("TfrCadNaturezaOperacao", this, {TObjetoTela(static_cast<TComponent*>(this))});
  if (prKey == VK_F9) {
    SetInconsistente(false);
    ChamaConsulta();
  }
  if (LowerCase(ClassName()) == "tmaskedit_search_yk_naturezaoperacao" && OnKeyDownGrid) OnKeyDownGrid(this, prKey, prShift);
}

void TMaskEdit_Search_YK_NaturezaOperacao::ChamaConsulta() {
  TPackagesUtil::CarregaFormParamsObj("TfrConsultaNaturezaOperacao", this, {TObjetoTela(static_cast<TComponent*>(this))});
}

void TMaskEdit_Search_YK_NaturezaOperacao::DoEnter() {
  TMaskEdit_Search_Padrao_YK::DoEnter();
  SetAutoTipoMovimento();
}

void TMaskEdit_Search_YK_NaturezaOperacao::SetAutoTipoMovimento() {
  if (!FEditEmpresa) return;
  // The participant's state is read only once a participant is typed.
  if (FEditTerceiro && Trim(FEditTerceiro->Text()).empty() && !FEditCidPrest && FSiglaUFTerceiro.empty()) return;
  const std::string u = UFTerceiro();
  const std::string cu = UFEmpresa();
  auto escolhe = [&](TTipoMovimento prInter, TTipoMovimento prInterestadual, TTipoMovimento prEstadual) {
    if (AnsiSameText(u, "EX")) return prInter;
    return !AnsiSameText(u, cu) ? prInterestadual : prEstadual;
  };
  const TTipoMovimento g = getTipoMovimento();
  if (!TextoModelo().empty()) {
    if (g == tmEntradas) FTipoMovimento = escolhe(tmEntradasInternacionais, tmEntradasInterestaduais, tmEntradasEstaduais);
    if (g == tmSaidas) FTipoMovimento = escolhe(tmSaidasInternacionais, tmSaidasInterestaduais, tmSaidasEstaduais);
  }
  if (g == tmServicoEmitidos)
    FTipoMovimento = escolhe(tmServicoEmitidosInternacionais, tmServicoEmitidosInterestaduais, tmServicoEmitidosEstaduais);
  if (g == tmServicoRecebidos)
    FTipoMovimento = escolhe(tmServicoRecebidosInternacionais, tmServicoRecebidosInterestaduais, tmServicoRecebidosEstaduais);
}

void TMaskEdit_Search_YK_NaturezaOperacao::CompletaZeros() {
  if (CodigoDoTexto(EditText()) == 0) return;
  std::string w = EditText();
  for (char& c : w)
    if (c == ' ') c = '0';
  TMaskEdit_Search_Padrao_YK::SetText(w);
}

bool TMaskEdit_Search_YK_NaturezaOperacao::GetValidaTipoMovimento() {
  const int wCodigo = GetCodigo();
  if (wCodigo == 0 || OperacaoInterna() || TeclouEsc() || !FEditEmpresa) return false;
  const std::string u = UFTerceiro();
  const TTipoMovimento g = getTipoMovimento();
  if ((g != tmSaidas || FEditModelo) && TextoModelo().empty()) return false;
  const std::string cu = UFEmpresa();
  const bool wExterior = AnsiSameText(u, "EX");
  const bool wOutroEstado = !AnsiSameText(u, cu);
  const int d = wCodigo / 1000000;
  const int m = NumeroModelo();
  bool wInvalida = false;
  switch (g) {
    case tmServicoEmitidos:
      wInvalida = d != (wExterior ? 7 : wOutroEstado ? 6 : 5);
      break;
    case tmSaidas:
      if (wExterior)
        wInvalida = !(d == 7 || ((m == 59 || m == 65) && d == 5));
      else if (FEditModelo && Entre(m, {8, 9, 10, 11, 59, 65}))
        wInvalida = d < 1 || d > 7;
      else
        wInvalida = d != (wOutroEstado ? 6 : 5);
      break;
    default:  // incoming and received services
      wInvalida = d != (wExterior ? 3 : wOutroEstado ? 2 : 1);
      break;
  }
  if (!wInvalida) return false;
  if (!FEditModelo) return true;
  if (!ModeloTransporte(m, true) && TipoTerceiro() != 105 &&
      !TValidaCFOP::IsCFOPRetornoMercadoria(std::to_string(wCodigo)) && !wExterior) {
    if (!DonoEhTelaLancamento()) pInconsistencia("^CFOP inválida!");
    SetInconsistente(true);
    if (CanFocus()) SetFocus();
    return true;
  }
  if (wExterior) DlgWarOk("Natureza de operação inválida!");
  return false;
}

void TMaskEdit_Search_YK_NaturezaOperacao::ValidarCampo() {
  SetInconsistente(false);
  CompletaZeros();
  if (AceitaVazio() && EditText() == "0.000-000") {
    TMaskEdit_Search_Padrao_YK::SetText("");
    return;
  }
  SetInconsistente(GetValidaTipoMovimento());
  if (!TeclouEsc() && !GetInconsistente()) Search();
}

void TMaskEdit_Search_YK_NaturezaOperacao::DoExit() {
  SetInconsistente(false);
  CompletaZeros();
  if (!AceitaMultiSelecao() && AceitaVazio() && CodigoDoTexto(EditText()) == 0) {
    TMaskEdit_Search_Padrao_YK::SetText("");
    return;
  }
  const bool wInvalida = GetValidaTipoMovimento();
  if (wInvalida) SetInconsistente(true);
  // The framework's exit (its search runs unless Escape was pressed); the mark of the first-digit
  // check is kept, so the lookup does not run on a refused CFOP.
  if (!TeclouEsc()) TMaskEdit_Search::DoExit();
  if (LowerCase(ClassName()) == "tmaskedit_search_yk_naturezaoperacao" && OnExitGrid)
    OnExitGrid(this, !GetInconsistente());
}

// ---- lookup

void TMaskEdit_Search_YK_NaturezaOperacao::Search() {
  if (TeclouEsc() || GetInconsistente()) return;
  if (AceitaMultiSelecao() && ListaMultiSelecao().empty() && Panel())
    Panel()->SetCaption(AceitaMultiSelecaoVazio() ? "" : "Todas as CFOPs");
  const int wCodigo = GetCodigo();
  if (!AceitaMultiSelecao() && !AceitaVazio() && wCodigo == 0 && SoNumeros(Text()).empty()) {
    pInconsistencia("^CFOP não pode estar vazio.");
    return;
  }
  if (wCodigo == 0) return;

  // a. The nature by its code.
  TDAOFactory* wNat = DAOFactory();
  if (!wNat || wNat->Owner() != this) {
    wNat = TDAOFactory::Create(this, "dmYKConsulta", "tbNaturezaOperacao", "OKA_BASE_TNATOP", 0, tpTable, "");
    SetDAOFactory(wNat);
  }
  {
    TTextoSQL s("select * from OKA_BASE_TNATOP where BDCODNAT = ");
    s << wCodigo;
    wNat->CommandText(s.Texto());
  }
  if (wNat->IsEmpty() && !AceitaNaoCadastrado()) {
    if (Panel()) Panel()->SetCaption("");
    pInconsistencia("^CFOP não cadastrada! F4 para cadastrar.");
    return;
  }
  if (Panel()) Panel()->SetCaption(wNat->IsEmpty() ? std::string() : wNat->FN("BDNOMENAT").AsString());

  // b. Again, with the first digits the kind allows and the activity code of the federal table.
  TTextoSQL s("select n.*, q.BDCODEXP as BDCODEXPQ48 from OKA_BASE_TNATOP n left join OKA_BASE_TTABATIVQ48 q on "
              "(q.BDCODATIVQ48 = n.BDCODATIVQ48) where n.BDCODNAT = ");
  s << wCodigo;
  const int m = NumeroModelo();
  const bool wExcecoes = FEditModelo && !GetInconsistente();
  auto excecao = [&](bool prCom65, bool prRetorno, bool prInterna) {
    if (!wExcecoes) return false;
    return ModeloTransporte(m, prCom65) || TipoTerceiro() == 105 ||
           (prRetorno && TValidaCFOP::IsCFOPRetornoMercadoria(std::to_string(wCodigo))) || (prInterna && OperacaoInterna());
  };
  switch (FTipoMovimento) {
    case tmEntradas: case tmServicoRecebidos: case tmEntradasInternacionais: case tmServicoRecebidosInternacionais:
      CondicaoDigitos(s, {1, 2, 3});
      break;
    case tmEntradasEstaduais: case tmServicoRecebidosEstaduais:
      if (excecao(false, true, false)) CondicaoDigitos(s, {1, 2, 3}); else CondicaoDigitos(s, {1});
      break;
    case tmEntradasInterestaduais: case tmServicoRecebidosInterestaduais:
      if (excecao(false, false, true)) CondicaoDigitos(s, {1, 2, 3}); else CondicaoDigitos(s, {2});
      break;
    case tmSaidas: case tmServicoEmitidos: case tmSaidasInternacionais: case tmServicoEmitidosInternacionais:
      CondicaoDigitos(s, {5, 6, 7});
      break;
    case tmSaidasEstaduais: case tmServicoEmitidosEstaduais:
      if (excecao(false, false, false)) CondicaoDigitos(s, {5, 6, 7}); else CondicaoDigitos(s, {5});
      break;
    case tmSaidasInterestaduais: case tmServicoEmitidosInterestaduais:
      if (excecao(true, false, true)) CondicaoDigitos(s, {5, 6, 7}); else CondicaoDigitos(s, {6});
      break;
    default:
      break;
  }
  wNat->CommandText(s.Texto());
  const bool wAchou = !wNat->IsEmpty();

  // c. The ICMS base reduction of the nature found.
  if (wAchou) PropoeReducaoBC(*wNat);

  // d. Not among the CFOPs the kind allows.
  if (!wAchou && !AceitaNaoCadastrado()) {
    pInconsistencia("^CFOP inválida!");
    return;
  }

  // f. A CFOP of another state than the note's: a warning only.
  const int d = wCodigo / 1000000;
  const bool wRetorno = TValidaCFOP::IsCFOPRetornoMercadoria(std::to_string(wCodigo));
  if (wAchou && ((!GetInconsistente() && ((FEditModelo && ModeloTransporte(m, false) && m != 59) || TipoTerceiro() == 105)) ||
                 wRetorno) &&
      !OperacaoInterna() && FMensagemInvalida) {
    const bool wAviso = (FTipoMovimento == tmEntradasEstaduais && (d == 2 || d == 3)) ||
                        (FTipoMovimento == tmEntradasInterestaduais && (d == 1 || d == 3)) ||
                        (FTipoMovimento == tmSaidasEstaduais && (d == 6 || d == 7)) ||
                        (FTipoMovimento == tmSaidasInterestaduais && (d == 5 || d == 7));
    if (wAviso) DlgWarOk("^CFOP inválida para o estado da nota!");
  }

  // g. A title CFOP is not an entry's.
  if (wAchou && !GetInconsistente() && !FAceitaTitulo && TDAOFactory::CampoInteiro(wNat, "BDTIPONAT") == 0) {
    pInconsistencia("^CFOP é título e não pode ser lançada!");
    return;
  }

  // h. A company of the Simples Nacional: the nature must be set up with the bases of its
  // activities (received services excepted).
  std::unique_ptr<TDAOFactory> wLida;
  TDAOFactory* wEmpresa = wAchou && !GetInconsistente() && !FAceitaTitulo ? DadosEmpresa(wLida, "BDCODENQFED") : nullptr;
  if (wEmpresa) {
    if (TSimplesNacional_Util::IsOptanteSimplesNacional(wEmpresa) && getTipoMovimento() != tmServicoRecebidos) {
      if (!FDAOFactorySN) FDAOFactorySN = TOKA_BASE_TNATOPCONFSNMGR::CreateMGR(this, false, false);
      const std::string wAtividades = TOKA_BASE_TNATOPCONFSNMGR::GetAtividadeSN(FEditEmpresa, FEditDataLan);
      if (!wAtividades.empty()) {
        const std::string wNatSN = std::to_string(wCodigo);
        TOKA_BASE_TNATOPCONFSNMGR::SetDaoFactorySN(FDAOFactorySN, wNatSN, wAtividades, FEditEmpresa);
        int wCidade = 0;
        if (TField* f = wEmpresa->FindField("BDCODCID"); f && !f->IsNull()) wCidade = f->AsInteger();
        const int wAtvM =
            FEditAtividadeMunicipal && FEditAtividadeMunicipal->GetCodigo() > 0 ? FEditAtividadeMunicipal->GetCodigo() : 0;
        TField* wNaoLevar = wNat->FindField("BDNAOLEVARSN");
        const bool wLeva = !wNaoLevar || UpperCase(Trim(wNaoLevar->AsString())) != "TRUE";
        if (wLeva && !TOKA_BASE_TNATOPCONFSNMGR::GetParametrizadoSimplesNacional(this, wNatSN, wAtividades, wAtvM, wCidade))
          pInconsistencia("Natureza de operação não está parametrizada com as bases do simples nacional!");
      }
    }
  }

  // i. A CFOP not registered whose four-digit root is a title cannot be registered.
  if (!wAchou && !GetInconsistente()) {
    TTextoSQL t("select first 1 BDTIPONAT from OKA_BASE_TNATOP where substring(cast(BDCODNAT as varchar(7)) from 1 for 4) = ");
    t.Literal(std::to_string(wCodigo / 1000));
    const std::string wTipo = Primeiro(t);
    if (!wTipo.empty() && StrToIntDef(wTipo, -1) == 0) pInconsistencia("Não é possivel cadastrar uma ^CFOP que já é tílulo!");
  }
}

// ---- company data and the ICMS base reduction

TDAOFactory* TMaskEdit_Search_YK_NaturezaOperacao::DadosEmpresa(std::unique_ptr<TDAOFactory>& prLida, const char* prCampo) {
  if (!FEditEmpresa || FEditEmpresa->GetCodigo() <= 0) return nullptr;
  TDAOFactory* w = FEditEmpresa->DaoFactoryAtual();
  if (w && w->Active() && !w->IsEmpty() && w->FindField(prCampo)) return w;
  prLida.reset(TSQLMGR::CreateMgr(nullptr));
  TTextoSQL e("select * from TEMPRESAS where BDCODEMP = ");
  e << FEditEmpresa->GetCodigo();
  prLida->CommandText(e.Texto());
  return prLida->IsEmpty() ? nullptr : prLida.get();
}

void TMaskEdit_Search_YK_NaturezaOperacao::PropoeReducaoBC(TDAOFactory& prNatureza) {
  if (!FEditReducaoBCICMS || !FEditReducaoBCICMS->Enabled()) return;
  const bool wEntrada = FTipoMovimento >= tmEntradas && FTipoMovimento <= tmEntradasInterestaduais;
  const bool wSaida = FTipoMovimento >= tmSaidas && FTipoMovimento <= tmSaidasInterestaduais;
  TField* wUtiliza = prNatureza.FindField("BDUTILIZAREDBCICMSNAT");
  const bool wDaNatureza = wUtiliza && UpperCase(Trim(wUtiliza->AsString())) == "TRUE";
  // Services keep what the user typed.
  if (!wDaNatureza && !wEntrada && !wSaida) return;
  std::unique_ptr<TDAOFactory> wLida;
  TDAOFactory* wEmpresa = DadosEmpresa(wLida, wEntrada ? "BDREDBCICMSENT" : "BDREDBCICMSSAI");
  // Only a company of federal framework 3 reduces the base; the others take all of it.
  if (!wEmpresa || TDAOFactory::CampoInteiro(wEmpresa, "BDCODENQFED") != 3) {
    FEditReducaoBCICMS->SetVale(Currency(100));
    return;
  }
  TField* f = wDaNatureza ? prNatureza.FindField("BDREDBCICMSNAT")
                          : wEmpresa->FindField(wEntrada ? "BDREDBCICMSENT" : "BDREDBCICMSSAI");
  FEditReducaoBCICMS->SetVale(f && !f->IsNull() ? f->AsCurrency() : Currency());
}

// ---- multi-selection

void TMaskEdit_Search_YK_NaturezaOperacao::SetConsultaDAO(std::string& prCaption) {
  prCaption = "Seleção de CFOPs";
  if (!FConsultaDAO) FConsultaDAO = TOKA_BASE_TNATOPCONFSNMGR::CreateMGR(this, false, false);
  TTextoSQL w(
      "select BDCODNAT, substring(cast(BDCODNAT as varchar(7)) from 1 for 1) || '.' || substring(cast(BDCODNAT as "
      "varchar(7)) from 2 for 3) || '-' || substring(cast(BDCODNAT as varchar(7)) from 5 for 3) as \"Código\", "
      "BDNOMENAT as \"Nome\" from OKA_BASE_TNATOP n where n.BDTIPONAT <> 0");
  switch (FTipoMovimento) {
    case tmEntradas: CondicaoDigitos(w, {1, 2, 3}); break;
    case tmSaidas: CondicaoDigitos(w, {5, 6, 7}); break;
    case tmSaidasInterestaduais: CondicaoDigitos(w, {6}); break;
    default: break;
  }
  w << " order by n.BDCODNAT";
  FConsultaDAO->CommandText(w.Texto());
}


bool TMaskEdit_Search_YK_NaturezaOperacao::GetFormSelect() {
  if (FTipoListaMultiCFOP == tlmListView) return false;
  if (!FControlaSelect) FControlaSelect = new TControlaConsultaSelectCFOP(this);
  SetAceitaMultiSelecao(false);
  FControlaSelect->SetAtivo(true);
  FControlaSelect->Execute();
  // The host's selection screen closes (Ativo false) before the headless screen answers.
  FControlaSelect->SetAtivo(false);
  LimpaListaMultiSelecao();
  for (int c : FControlaSelect->Selected()) {
    SetAceitaMultiSelecao(true);
    AddMultiSelecao(c);
  }
  TMaskEdit_Search_Padrao_YK::SetText("");
  if (AceitaMultiSelecao() && Panel())
    Panel()->SetCaption(ListaMultiSelecao().empty() ? std::string() : "CFOPs selecionadas");
  if (CanFocus()) SetFocus();
  return false;
}

}  // namespace escrita
