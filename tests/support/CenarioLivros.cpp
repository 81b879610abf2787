#include "support/CenarioLivros.h"

#include <algorithm>
#include <memory>

#include "entries/accounting/uOKA_EMP_TMOVRATPORTIPO.h"
#include "entries/accounting/uTransferenciaLancamentos.h"
#include "entries/headers/uLancamentoEntradaDB.h"
#include "entries/headers/uLancamentoPadraoMGR.h"
#include "entries/headers/uLancamentoSaidaDB.h"
#include "entries/headers/uLancamentoServicoDB.h"
#include "entries/headers/uUtil_YKCancelamento.h"
#include "entries/installments/uOKA_EMP_TMOVDEDPADRAO.h"
#include "entries/items/uLancamentoItemEntSaiDB.h"
#include "entries/items/uLancamentoItemEntradaDB.h"
#include "entries/items/uLancamentoItemSaidaDB.h"
#include "entries/items/uLancamentoItemServicoDB.h"
#include "entries/reaccounting/uProcessoRecontabilizacaoLancamentoDBMGR.h"
#include "platform/kvt/Ambiente.h"
#include "platform/kvt/Inconsistencias_KVT.h"
#include "platform/kvt/controles/Edit_Codigo_Search_KVT.h"
#include "platform/kvt/dao/Conexao.h"
#include "platform/kvt/dao/ContabilizacaoMGR.h"
#include "platform/kvt/dao/ControleChavesTLAN.h"
#include "platform/kvt/dao/ProcessoRecontabilizacao.h"
#include "platform/kvt/dao/SQLMGR.h"
#include "platform/kvt/dao/TextoSQL.h"
#include "platform/kvt/dao/UtilImportacao_Padrao_Treeview.h"
#include "platform/rtl/Component.h"
#include "platform/rtl/Currency.h"
#include "platform/rtl/StringList.h"
#include "platform/rtl/SysUtils.h"
#include "platform/vcl/Edit_Date_Padrao_KVT.h"

namespace escrita::teste {

namespace CenarioLivros_ {

// Search classification of the configurations: the entry-data family of incoming entries, so that
// a re-accounting finds the postings they made.
constexpr const char* cClassifValor = "01.001.000000002.A00000111";
constexpr int cConfigNatureza = 1;
// The entry-data family of outgoing entries.
constexpr const char* cClassifValorSaida = "03.001.000000002.000000001.A00000111";
constexpr int cConfigNaturezaSaida = 2;
// The entry-data family of services, taken and rendered.
constexpr const char* cClassifValorServico = "05.001.000000002.A00000111";
constexpr int cConfigServicoTomado = 3;
constexpr int cConfigServicoPrestado = 4;
// The ISS family of services.
constexpr const char* cClassifISS = "05.001.000000002.A00000148";
constexpr int cConfigISSPrestado = 5;
// The withholdings family of services.
constexpr const char* cClassifINSS = "05.001.000000002.000000099";
constexpr int cConfigINSSTomado = 6;
constexpr int cConfigINSSPrestado = 7;
constexpr int cConfigIRTomado = 8;
constexpr int cConfigIRPrestado = 9;

TDateTime InicioMes(TDateTime d) {
  int a = 0, m = 0, x = 0;
  DecodeDate(d, a, m, x);
  return EncodeDate(a, m, 1);
}
TDateTime FimMes(TDateTime d) {
  int a = 0, m = 0, x = 0;
  DecodeDate(d, a, m, x);
  return IncMonth(EncodeDate(a, m, 1), 1) - 1;
}

// The findings of a run; what it tells it did (informative lines, a cancellation applied) is none.
void Recolhe(TInconsistencias_KVT& prLista, std::vector<std::string>& prMensagens) {
  for (const auto& i : prLista.Itens())
    if (i.FTipo != tiInformativo) prMensagens.push_back(i.FMensagem);
}

// The header table of the document's kind.
std::string Tabela(const TDocumentoCenario& prDoc) {
  if (prDoc.Servico) return "OKA_EMP_TMOVSER";
  return prDoc.Saida ? "OKA_EMP_TMOVSAI" : "OKA_EMP_TMOVENT";
}
int ConfigValor(const TDocumentoCenario& prDoc) {
  if (prDoc.Servico) return prDoc.Saida ? cConfigServicoPrestado : cConfigServicoTomado;
  return prDoc.Saida ? cConfigNaturezaSaida : cConfigNatureza;
}

// The header of either kind (prIntegracao: of an import session).
TLancamentoPadraoMGR* Cabecalho(TComponent* prDono, const TDocumentoCenario& prDoc, bool prIntegracao = false) {
  if (prDoc.Servico) return TLancamentoServicoMGR::CreateMgr(prDono, true, prIntegracao);
  if (prDoc.Saida) return TLancamentoSaidaMGR::CreateMgr(prDono, true, prIntegracao);
  return TLancamentoEntradaMGR::CreateMgr(prDono, true, prIntegracao);
}
// The items on the screen or in an import session: made and set up as the host makes them (the
// entry and exit screens initialise theirs once more; the service screen does not).
TLancamentoItemPadraoMGR* Itens(TDAOFactory* prCabecalho, const TDocumentoCenario& prDoc, bool prIntegracao = false) {
  if (prDoc.Servico) return TLancamentoItemServicoMGR::CreateMgr(prCabecalho, true, prIntegracao);
  TLancamentoItemPadraoMGR* I = prDoc.Saida ? static_cast<TLancamentoItemPadraoMGR*>(
                                                  TLancamentoItemSaidaMGR::CreateMgr(prCabecalho, true, prIntegracao))
                                            : TLancamentoItemEntradaMGR::CreateMgr(prCabecalho, true, prIntegracao);
  I->Inicializa();
  return I;
}
// The item manager of the re-accounting runs (no screen).
TLancamentoItemPadraoMGR* ItensConsulta(TComponent* prDono, const TDocumentoCenario& prDoc) {
  if (prDoc.Servico) return TLancamentoItemServicoMGR::CreateMgr(prDono, false);
  if (prDoc.Saida) return TLancamentoItemSaidaMGR::CreateMgr(prDono, false);
  return TLancamentoItemEntradaMGR::CreateMgr(prDono, false);
}
TOKA_EMP_TMOVRATPADRAOMGR* RateioVazio(TComponent* prDono, TConexaoBanco& prConexao, const TDocumentoCenario& prDoc) {
  if (prDoc.Servico) {
    auto* R = TOKA_EMP_TMOVRATSERMGR::CreateMgr(prDono, prConexao);
    R->SetEmitidoLanSer(prDoc.Saida);
    return R;
  }
  if (prDoc.Saida) return TOKA_EMP_TMOVRATSAIMGR::CreateMgr(prDono, prConexao);
  return TOKA_EMP_TMOVRATENTMGR::CreateMgr(prDono, prConexao);
}

// The item's apportionment lines, as the multiple-postings screen leaves them in the item's
// apportionment manager.
TOKA_EMP_TMOVRATPADRAOMGR* Rateio(TComponent* prDono, TConexaoBanco& prConexao, const TDocumentoCenario& prDoc) {
  TOKA_EMP_TMOVRATPADRAOMGR* R = RateioVazio(prDono, prConexao, prDoc);
  for (const TItemCenario& i : prDoc.Itens) {
    int wLinha = 0;
    for (const TLinhaRateioCenario& r : i.Rateio) {
      TOKA_EMP_TMOVRATPADRAO& l = R->AdicionaLinha();
      l.BDCODEMP = prDoc.Empresa;
      l.BDCHAVE = prDoc.Chave;
      l.BDORDEM = i.Ordem;
      l.BDORDEMRAT = ++wLinha;
      l.BDCODPLANOONLINE = TCenarioLivros::cPlanoOnline;
      l.BDCHAVEONLINE = ConfigValor(prDoc);
      l.BDCODNAT = i.Natureza;
      l.BDCODSCP = i.CodSCP;
      l.bddeb = r.Debito;
      l.BDCRED = r.Credito;
      l.BDVALOR = Currency::Parse(r.Valor);
    }
  }
  // The lines were typed in the multiple-postings screen.
  if (R->Linhas().size() > 0) R->SetAbriuTela(true);
  return R;
}

void PreencheItem(TDAOFactory* I, const TDocumentoCenario& prDoc, const TItemCenario& i) {
  I->FN("BDCODEMP").SetAsInteger(prDoc.Empresa);
  I->FN("BDCHAVE").SetAsInteger(prDoc.Chave);
  I->FN("BDORDEM").SetAsInteger(i.Ordem);
  I->FN("BDCODNAT").SetAsInteger(i.Natureza);
  I->FN("BDVLRCONTAB").SetAsCurrency(Currency::Parse(i.Valor));
  if (Currency::Parse(i.ISS) != Currency()) I->FN("BDVLRISSSER").SetAsCurrency(Currency::Parse(i.ISS));
  if (Currency::Parse(i.IR) != Currency()) I->FN("BDVLRIRSER").SetAsCurrency(Currency::Parse(i.IR));
  if (*i.Observacao) I->FN("BDOBSERVACAO").SetAsString(i.Observacao);
  if (i.CodObs > 0) I->FN("BDCODOBS").SetAsInteger(i.CodObs);
  if (i.CodSCP > 0) {
    I->FN("BDCODSCP").SetAsInteger(i.CodSCP);
    // The import session's items have no reference of the partnership.
    if (TField* f = I->FindField("BDREFSOC")) f->SetAsInteger(202401);
  }
}

void PreencheCabecalho(TDAOFactory* H, const TDocumentoCenario& prDoc) {
  H->FN("BDCODEMP").SetAsInteger(prDoc.Empresa);
  H->FN("BDCHAVE").SetAsInteger(prDoc.Chave);
  H->FN("BDNUMDOCINI").SetAsString(prDoc.Numero);
  if (!prDoc.NumeroFim.empty()) H->FN("BDNUMDOCFIM").SetAsString(prDoc.NumeroFim);
  if (!prDoc.Especie.empty()) H->FN("BDESPECIE").SetAsString(prDoc.Especie);
  if (prDoc.Servico) {
    // Rendered (0) or taken (1), issued and executed on the document's date.
    H->FN("BDTIPLAN").SetAsInteger(prDoc.Saida ? 0 : 1);
    H->FN("BDCODTER").SetAsInteger(TCenarioLivros::cParticipante);
    H->FN("BDDATAEMISSAO").SetAsDateTime(prDoc.Data);
    H->FN("BDDT_EXE_SERV").SetAsDateTime(prDoc.Data);
  } else {
    H->FN(prDoc.Saida ? "BDDATAEMISSAO" : "BDDATAENTRADAENT").SetAsDateTime(prDoc.Data);
    if (!prDoc.Saida && !prDoc.Emissao.IsEmpty()) H->FN("BDDATAEMISSAO").SetAsDateTime(prDoc.Emissao);
    if (prDoc.Participante > 0) H->FN("BDCODTER").SetAsInteger(prDoc.Participante);
  }
  H->FN("BDCONDPGTO").SetAsInteger(prDoc.CondPgto);
  H->FN("BDCODSITNF").SetAsInteger(prDoc.Situacao);
  if (prDoc.Modelo > 0) H->FN("BDMODELO").SetAsInteger(prDoc.Modelo);
  if (prDoc.EquipamentoSAT > 0) H->FN("BDCODEQUIPSAT").SetAsInteger(prDoc.EquipamentoSAT);
  if (!prDoc.ChaveNFe.empty()) H->FN("BDCHAVENFE").SetAsString(prDoc.ChaveNFe);
  if (!prDoc.Serie.empty()) H->FN("BDSERIE").SetAsString(prDoc.Serie);
  Currency wTotal;
  for (const TItemCenario& i : prDoc.Itens) wTotal += Currency::Parse(i.Valor);
  H->FN("BDVALORNOTA").SetAsCurrency(wTotal);
}

std::string SelecaoItens(const TDocumentoCenario& prDoc) {
  TTextoSQL w("select * from ");
  w.Identificador(Tabela(prDoc) + "ITENS");
  w << " where BDCODEMP = " << prDoc.Empresa << " and BDCHAVE = " << prDoc.Chave << " order by BDORDEM";
  return w.Texto();
}

std::string SelecaoCabecalho(const TDocumentoCenario& prDoc) {
  TTextoSQL w("select * from ");
  w.Identificador(Tabela(prDoc));
  w << " where BDCODEMP = " << prDoc.Empresa << " and BDCHAVE = " << prDoc.Chave;
  return w.Texto();
}

}  // namespace CenarioLivros_

using namespace CenarioLivros_;

TCenarioLivros::TCenarioLivros(TConexaoBanco& prConexao)
    : FConexao(prConexao), FDono(std::make_unique<TComponent>(nullptr)) {
  TAmbiente::SetReferenciaAtual(202403);
  auto x = [&](const char* s) { FConexao.ExecSQL(s); };
  x("insert into TEMPRESAS (BDCODEMP, BDNOMEMP) values (7, 'Empresa')");
  x("insert into TEMPRESAS (BDCODEMP, BDNOMEMP) values (8, 'SCP da Empresa')");
  x("insert into TEMPRESAS (BDCODEMP, BDNOMEMP) values (9, 'Outra empresa')");
  x("insert into TEMPRESAS_SCP (BDCODEMP, BDCODSCP, BDREFEMP, BDDESCSCP, BDCODEMPSCP) values (7, 4, 202401, 'SCP', 8)");
  for (const char* e : {"7", "8", "9"}) {
    FConexao.ExecSQL(std::string("insert into TEMPRESAS_REF (BDCODEMP, BDREFEMP, BDCODPLAPADRAO, BDCODHIST) values (") +
                     e + ", 202401, 3, 4)");
    FConexao.ExecSQL(std::string("insert into OKA_EMP_TPARLANCAMENTOS (BDCODEMP, BDREFERENCIA, BDCODPLANOONLINE) "
                                 "values (") +
                     e + ", 202401, 1)");
  }
  x("insert into TPLANO_CONF_ONLINE (BDCODPLANOONLINE, BDTIPOINTICMS, BDTIPOINTIPI, BDTIPOINTPIS, BDTIPOINTCOFINS) "
    "values (1, 0, 0, 0, 0)");
  // The natures of the scenario, classified by their CFOP as the registry keeps them (1102000 is
  // "1.102").
  for (int n : {cNatureza, cNaturezaSaida, cNaturezaServicoTomado, cNaturezaServicoPrestado}) {
    const std::string wCFOP = std::to_string(n / 1000);
    TTextoSQL a("insert into OKA_BASE_TNATOP (BDCODNAT, BDCLASSIFICACAO, BDCONTABILIZA) values (");
    a << n << ", ";
    a.Literal(wCFOP.substr(0, 1) + "." + wCFOP.substr(1)) << ", 'TRUE')";
    FConexao.ExecSQL(a.Texto());
  }
  // The configurations: the value of each nature (paid on sight), the ISS of the service rendered
  // and the INSS withheld from services, taken (credited) and rendered (debited).
  struct TConfiguracao {
    int Chave;
    std::string Formula;
    int Debito, Credito;
    const char* Classificacao;
  };
  auto Valor = [](int prNatureza) { return "NATVLAN(" + std::to_string(prNatureza) + ")"; };
  for (const TConfiguracao& c :
       {TConfiguracao{cConfigNatureza, Valor(cNatureza), cContaDebito, cContaCredito, cClassifValor},
        TConfiguracao{cConfigNaturezaSaida, Valor(cNaturezaSaida), cContaDebitoSaida, cContaCreditoSaida,
                      cClassifValorSaida},
        TConfiguracao{cConfigServicoTomado, Valor(cNaturezaServicoTomado), cContaDebitoServicoTomado,
                      cContaCreditoServicoTomado, cClassifValorServico},
        TConfiguracao{cConfigServicoPrestado, Valor(cNaturezaServicoPrestado), cContaDebitoServicoPrestado,
                      cContaCreditoServicoPrestado, cClassifValorServico},
        TConfiguracao{cConfigISSPrestado, "NATVISS(" + std::to_string(cNaturezaServicoPrestado) + ")",
                      cContaDebitoISS, cContaCreditoISS, cClassifISS},
        TConfiguracao{cConfigINSSTomado, "SERRECRET11INSS", 0, cContaINSSTomado, cClassifINSS},
        TConfiguracao{cConfigINSSPrestado, "SEREMIRET11INSS", cContaINSSPrestado, 0, cClassifINSS}}) {
    TTextoSQL w("insert into TCONF_CONTAS_ONLINE (BDCHAVE, BDCODPLANOONLINE, BDFORMULA, BDCONTADEBPROV, "
                "BDCONTACREDPROV, BDCLASSIFBUSCA) values (");
    w << c.Chave << ", " << cPlanoOnline << ", ";
    w.Literal(c.Formula);
    w << ", " << c.Debito << ", " << c.Credito << ", ";
    w.Literal(c.Classificacao);
    w << ")";
    FConexao.ExecSQL(w.Texto());
  }
  TTextoSQL t("insert into TTERCEIRO (BDCODTER, BDNOMETER, BDCGCTER) values (");
  t << cParticipante << ", 'Fornecedor', '11.222.333/0001-81')";
  FConexao.ExecSQL(t.Texto());
  // The participant screen saves the registry row with its dated row (name and document in force
  // from a month on), which the entry screens' consultations join.
  TTextoSQL r("insert into TTERCEIRO_REF (BDCODTER, BDREFEMP, BDNOMETER, BDCGCTER) values (");
  r << cParticipante << ", 202401, 'Fornecedor', '11.222.333/0001-81')";
  FConexao.ExecSQL(r.Texto());
}

TCenarioLivros::~TCenarioLivros() {
  TAmbiente::SetReferenciaAtual(0);
  // The posting keys the set-wise accounting and the transfer reserved belong to this database.
  TControleChavesTLAN::Limpa();
}

TDocumentoCenario TCenarioLivros::DocumentoPadrao() {
  TDocumentoCenario d;
  d.Chave = 15;
  d.Numero = "4711";
  d.Data = EncodeDate(2024, 3, 5);
  d.Itens.push_back({1, cNatureza, "1000", cCodSCP, {}});
  d.Itens.push_back({2, cNatureza, "500", 0, {{1102, cContaCredito, "300"}, {1103, cContaCredito, "200"}}});
  return d;
}

TDocumentoCenario TCenarioLivros::SaidaPadrao() {
  TDocumentoCenario d;
  d.Saida = true;
  d.Chave = 25;
  d.Numero = "25";
  d.Data = EncodeDate(2024, 3, 5);
  d.Itens.push_back({1, cNaturezaSaida, "1000", cCodSCP, {}});
  d.Itens.push_back({2, cNaturezaSaida, "500", 0, {}});
  return d;
}

TDocumentoCenario TCenarioLivros::ServicoTomadoPadrao() {
  TDocumentoCenario d;
  d.Servico = true;
  d.Chave = 35;
  d.Numero = "35";
  d.Data = EncodeDate(2024, 3, 5);
  d.Itens.push_back({1, cNaturezaServicoTomado, "1000", cCodSCP, {}});
  d.Itens.push_back({2, cNaturezaServicoTomado, "500", 0,
                     {{4111, cContaCreditoServicoTomado, "300"}, {4112, cContaCreditoServicoTomado, "200"}}});
  return d;
}

TDocumentoCenario TCenarioLivros::ServicoPrestadoPadrao() {
  TDocumentoCenario d;
  d.Servico = true;
  d.Saida = true;
  d.Chave = 45;
  d.Numero = "45";
  d.Data = EncodeDate(2024, 3, 5);
  d.Itens.push_back({1, cNaturezaServicoPrestado, "1000", cCodSCP, {}});
  d.Itens.push_back({2, cNaturezaServicoPrestado, "500", 0, {}});
  return d;
}

void TCenarioLivros::ImportaEmLote(const TDocumentoCenario& prDoc, bool prSubstitui, bool prPelaRevisao) {
  FMensagens.clear();
  if (prDoc.Servico) throw Exception("Importação em lote só de lançamentos de entrada e de saída.");
  if (!prDoc.Saida) {
    ImportaEntradaEmLote(prDoc, prSubstitui, prPelaRevisao);
    return;
  }
  auto* wSessao = new TComponent(FDono.get());
  auto* S = TLancamentoSaidaMGR::CreateMgr(wSessao, false, true, true);
  auto* I = TLancamentoItemSaidaMGR::CreateMgr(S, false, true, true);
  S->AddAggregateDAO(I);
  // A replacement is staged under a key of its own and names the stored exit it replaces.
  TDocumentoCenario wEncenado = prDoc;
  if (prSubstitui) wEncenado.Chave = prDoc.Chave + 1000;
  S->Append();
  PreencheCabecalho(S, wEncenado);
  if (prSubstitui) S->FN("BDEDITCHAVE").SetAsInteger(prDoc.Chave);
  S->Post();
  for (const TItemCenario& i : prDoc.Itens) {
    I->Append();
    PreencheItem(I, wEncenado, i);
    I->Post();
  }
  if (!prPelaRevisao) {
    // The session's check (the exits manager's own: its accounts and pre-accounting rows), then the
    // session written and posted.
    TInconsistencias_KVT wLista(nullptr);
    S->ExecutaProcessoInconsistencia(&wLista);
    Recolhe(wLista, FMensagens);
    if (!S->GravaTemporarioNaBase()) FMensagens.push_back(S->GetErroGravacao());
    return;
  }
  auto* wRevisao =
      FCriaRevisaoSaidas ? FCriaRevisaoSaidas(wSessao) : new TUtilImportacao_Padrao_Treeview(wSessao);
  wRevisao->SetListaDAO({S});
  wRevisao->SetSemTela(true);
  try {
    wRevisao->ExecutaImportacao();
  } catch (const std::exception& e) {
    FMensagens.push_back(e.what());
  }
  for (const auto& l : wRevisao->GetLinhasRetidas()) FMensagens.push_back(l);
}

void TCenarioLivros::ImportaEntradaEmLote(const TDocumentoCenario& prDoc, bool prSubstitui, bool prPelaRevisao) {
  auto* wSessao = new TComponent(FDono.get());
  auto* H = TLancamentoEntradaMGR::CreateMgr(wSessao, false, true, true);
  auto* I = TLancamentoItemEntradaMGR::CreateMgr(H, false, true);
  H->AddAggregateDAO(I);
  H->ConfiguraSessao(100);
  // Staged under a provisional key and stored under the document's (the scenario names its
  // documents' keys): as a replacement names the stored entry it replaces (prSubstitui), a new one
  // names the key it takes.
  (void)prSubstitui;
  TDocumentoCenario wEncenado = prDoc;
  wEncenado.Chave = prDoc.Chave + 1000;
  H->Append();
  PreencheCabecalho(H, wEncenado);
  H->FN("BDEDITCHAVE").SetAsInteger(prDoc.Chave);
  H->Post();
  for (const TItemCenario& i : prDoc.Itens) {
    I->Append();
    PreencheItem(I, wEncenado, i);
    I->Post();
  }
  H->DescarregaSessao();
  if (prPelaRevisao) {
    auto* wRevisao = new TUtilImportacao_Padrao_Treeview(wSessao);
    wRevisao->SetListaDAO({H});
    wRevisao->SetSemTela(true);
    try {
      wRevisao->ExecutaImportacao();
    } catch (const std::exception& e) {
      FMensagens.push_back(e.what());
    }
    for (const auto& l : wRevisao->GetLinhasRetidas()) FMensagens.push_back(l);
    return;
  }
  // The session's check (its accounts and pre-accounting rows), then the session written and posted.
  TInconsistencias_KVT wLista(nullptr);
  H->ExecutaProcessoInconsistencia(&wLista);
  Recolhe(wLista, FMensagens);
  if (!H->GravaTemporarioNaBase()) FMensagens.push_back(H->GetErroGravacao());
}

void TCenarioLivros::RegistraPlanoE115() {
  auto x = [&](const char* s) { FConexao.ExecSQL(s); };
  x("insert into OKA_BASE_TPLAIMPE115 (BDCODPLAE115, BDDESCRICAO, BDPLANODEFAULT, BDEXECPLANO) values (5, 'Plano', 'FALSE', 0)");
  x("insert into OKA_BASE_TTABINFAD52 (BDORDEM52, BDCODCAMPOGIARS, BDCODINFAD52, BDDESCRICAO) values "
    "(1002, 5, 'RS000002', 'Contábil')");
  TTextoSQL a("insert into OKA_BASE_TACOESIMPE115 (BDCODPLAE115, BDCHAVE, BDORDEM52, BDCODUF, BDCODNAT, BDINFCOMP) "
              "values (5, 1, 1002, 23, ");
  a << cNaturezaSaida << ", 'geral')";
  FConexao.ExecSQL(a.Texto());
  TTextoSQL e("update TEMPRESAS set BDCODUF = 23, BDCODPLAE115 = 5 where BDCODEMP = ");
  e << cEmpresa;
  FConexao.ExecSQL(e.Texto());
  FPlanoE115 = true;
}

void TCenarioLivros::RegistraCadastroFederal(TConexaoBanco& prConexao, int prEmpresa, int prAtividade) {
  if (prConexao.ValorSQL("select count(*) from TCIDADE where BDCODCID = 9100").AsInt64Def() == 0)
    prConexao.ExecSQL("insert into TCIDADE (BDCODCID, BDNOMCID, BDCODUF, BDCODIBGE) values (9100, 'São Paulo', 26, "
                      "3550308)");
  TTextoSQL e("update TEMPRESAS set BDCNPJEMP = coalesce(nullif(trim(BDCNPJEMP), ''), ");
  e.Literal(cCNPJ) << "), BDCODCID = coalesce(BDCODCID, 9100), BDCODUF = coalesce(BDCODUF, 26) where BDCODEMP = "
                    << prEmpresa;
  prConexao.ExecSQL(e.Texto());
  // The rows of the federal parameters the fixture already keeps take them where they have none.
  TTextoSQL f("update OKA_BASE_TEMPPARFED set BDINDNATPJ = coalesce(BDINDNATPJ, 0), BDINDATIV = coalesce(BDINDATIV, ");
  f << prAtividade << ") where BDCODEMP = " << prEmpresa;
  prConexao.ExecSQL(f.Texto());
  TTextoSQL i("insert into OKA_BASE_TEMPPARFED (BDCODEMP, BDREFEMP, BDINDNATPJ, BDINDATIV) select ");
  i << prEmpresa << ", 200001, 0, " << prAtividade << " from RDB$DATABASE where not exists (select 1 from "
    << "OKA_BASE_TEMPPARFED where BDCODEMP = " << prEmpresa << " and BDREFEMP <= 200001)";
  prConexao.ExecSQL(i.Texto());
  // The criteria of the cumulative regime's bookkeeping (0110 IND_REG_CUM) a new database comes with.
  for (const char* c : {"1, '1', 'Regime de Caixa - Escrituração consolidada (Registro F500)'",
                        "2, '2', 'Regime de Competência - Escrituração consolidada (Registro F550)'",
                        "3, '9', 'Regime de Competência - Escrituração detalhada, com base nos registros dos Blocos A, "
                        "C, D e F'"})
    prConexao.ExecSQL(std::string("update or insert into OKA_BASE_TTABCRITESCRIT (BDCODCRIT, BDCODCRITEXP, "
                                  "BDDESCRICAO) values (") + c + ") matching (BDCODCRIT)");
}

void TCenarioLivros::RegistraContasRetencaoIR() {
  const struct {
    int Chave;
    const char* Formula;
    int Debito, Credito;
  } cContas[] = {{cConfigIRTomado, "SERRECRETIRRF", 0, cContaIRTomado},
                 {cConfigIRPrestado, "SEREMIRETIRRF", cContaIRPrestado, 0}};
  for (const auto& c : cContas) {
    TTextoSQL w("insert into TCONF_CONTAS_ONLINE (BDCHAVE, BDCODPLANOONLINE, BDFORMULA, BDCONTADEBPROV, "
                "BDCONTACREDPROV, BDCLASSIFBUSCA) values (");
    w << c.Chave << ", " << cPlanoOnline << ", ";
    w.Literal(c.Formula);
    w << ", " << c.Debito << ", " << c.Credito << ", ";
    w.Literal(cClassifINSS);
    w << ")";
    FConexao.ExecSQL(w.Texto());
  }
}

void TCenarioLivros::GravaINSSRetido(const TDocumentoCenario& prDoc) {
  auto wPosse = std::make_unique<TComponent>(nullptr);
  TOKA_EMP_TMOVDEDPADRAOMGR* D = nullptr;
  if (prDoc.Servico)
    D = TOKA_EMP_TMOVSERDEDMGR::CreateMgr(wPosse.get(), true, false);
  else if (prDoc.Saida)
    D = TOKA_EMP_TMOVSAIDEDMGR::CreateMgr(wPosse.get(), true, false);
  else
    D = TOKA_EMP_TMOVENTDEDMGR::CreateMgr(wPosse.get(), true, false);
  TTextoSQL w("select * from ");
  w.Identificador(Tabela(prDoc) + "DED");
  w << " where BDCODEMP = " << prDoc.Empresa << " and BDCHAVE = " << prDoc.Chave;
  D->CommandText(w.Texto());
  D->Append();
  D->FN("BDCODEMP").SetAsInteger(prDoc.Empresa);
  D->FN("BDCHAVE").SetAsInteger(prDoc.Chave);
  D->FN("BDRETINSS").SetAsCurrency(Currency::Parse(prDoc.INSS));
  if (prDoc.CodRecINSS > 0) D->FN("BDCODRECINSS").SetAsInteger(prDoc.CodRecINSS);
  D->Post();
  D->CommitRetanning();
}

void TCenarioLivros::Grava(const TDocumentoCenario& prDoc) {
  FMensagens.clear();
  TLancamentoPadraoMGR* H = Cabecalho(FDono.get(), prDoc);
  H->CommandText(SelecaoCabecalho(prDoc));
  H->Append();
  PreencheCabecalho(H, prDoc);
  // The entry screens store the header under the reference month it is typed in: the month of the
  // date that governs the entry (the scenario's documents have one date).
  {
    int a = 0, m = 0, d = 0;
    DecodeDate(prDoc.Data, a, m, d);
    H->FN("BDREFLAN").SetAsInteger(a * 100 + m);
  }
  H->Post();
  if (Currency::Parse(prDoc.INSS) != Currency()) GravaINSSRetido(prDoc);
  TLancamentoItemPadraoMGR* I = Itens(H, prDoc);
  I->SetDataLan(prDoc.Data);
  // The screen gives the items the header's payment condition (it chooses the accounts of the value).
  I->SetCondPgto(prDoc.CondPgto);
  I->SetOKA_EMP_TMOVRATPADRAO(Rateio(FDono.get(), FConexao, prDoc));
  if (FPlanoE115) {
    // The screen's data of the company.
    TSQLMGR* wEmpresa = TSQLMGR::CreateMgr(FDono.get());
    TTextoSQL w("select BDCODEMP, BDCODUF, BDCODPLAE115 from TEMPRESAS where BDCODEMP = ");
    w << prDoc.Empresa;
    wEmpresa->CommandText(w.Texto());
    if (auto* wEntSai = dynamic_cast<TLancamentoItemEntSaiMGR*>(I)) wEntSai->SetDaoEmpresa(wEmpresa);
  }
  I->CommandText(SelecaoItens(prDoc));
  for (const TItemCenario& i : prDoc.Itens) {
    I->Append();
    PreencheItem(I, prDoc, i);
    I->Post();
  }
  Recolhe(*I->GetInconsistencias(), FMensagens);
}

void TCenarioLivros::GravaDeNovo(const TDocumentoCenario& prDoc) {
  FMensagens.clear();
  TLancamentoPadraoMGR* H = Cabecalho(FDono.get(), prDoc);
  H->CommandText(SelecaoCabecalho(prDoc));
  TLancamentoItemPadraoMGR* I = Itens(H, prDoc);
  I->SetDataLan(prDoc.Data);
  I->SetCondPgto(prDoc.CondPgto);
  // The apportionment manager of the screen, its lines read from the database when saving.
  I->SetOKA_EMP_TMOVRATPADRAO(RateioVazio(FDono.get(), FConexao, prDoc));
  I->CommandText(SelecaoItens(prDoc));
  for (I->First(); !I->Eof(); I->Next()) {
    I->Edit();
    I->Post();
  }
  Recolhe(*I->GetInconsistencias(), FMensagens);
}

void TCenarioLivros::ImportaEConfirma(const TDocumentoCenario& prDoc, bool prPelaRevisao) {
  FMensagens.clear();
  if (prDoc.Saida && !prDoc.Servico) throw Exception("Importação com confirmação de lançamentos de entrada ou serviço.");
  auto* wSessao = new TComponent(FDono.get());
  TLancamentoPadraoMGR* H = Cabecalho(wSessao, prDoc, true);
  // The service manager opens its own import structure and names its review node.
  if (!prDoc.Servico) {
    H->CommandText("select first 0 m.*, cast(null as integer) as BDALTCODTER from OKA_EMP_TMOVENT m");
    H->SetDescricaoTreeViewImportacao("Lançamentos de entrada");
  }
  TLancamentoItemPadraoMGR* I = Itens(H, prDoc, true);
  H->AddAggregateDAO(I);
  I->SetDataLan(prDoc.Data);
  // Staged with a provisional key, as an import stages a new entry; the apportionment lines typed for
  // its items in the import's review belong to the staged rows.
  TDocumentoCenario wProvisorio = prDoc;
  wProvisorio.Chave = -1;
  I->SetOKA_EMP_TMOVRATPADRAO(Rateio(wSessao, FConexao, wProvisorio));
  if (!prDoc.Servico)
    I->CommandText("select first 0 i.*, cast(null as integer) as BDINCONSISTENTE from OKA_EMP_TMOVENTITENS i");
  H->Append();
  PreencheCabecalho(H, wProvisorio);
  // The importer's flag of a company that records the INSS withheld.
  if (TField* f = H->FindField("BDLANCAINSSEMPOBRA"); f && Currency::Parse(prDoc.INSS) != Currency())
    f->SetAsString("TRUE");
  H->Post();
  if (Currency::Parse(prDoc.INSS) != Currency()) {
    TDAOFactory* D = H->GetAggregate("T" + Tabela(prDoc) + "DEDMGR");
    D->Append();
    D->FN("BDCODEMP").SetAsInteger(prDoc.Empresa);
    D->FN("BDCHAVE").SetAsInteger(wProvisorio.Chave);
    D->FN("BDRETINSS").SetAsCurrency(Currency::Parse(prDoc.INSS));
    D->Post();
  }
  for (const TItemCenario& i : prDoc.Itens) {
    I->Append();
    PreencheItem(I, wProvisorio, i);
    I->Post();
  }
  if (FNaRevisao) FNaRevisao(H);
  // The import's accounting of every row held, then the confirmation: the entry's final key, the
  // postings' keys and transactions, and the session written.
  I->OnLine();
  Recolhe(*I->GetInconsistencias(), FMensagens);
  H->First();
  TUtilImportacao_Padrao_Treeview::SetChaveServidor(H, prDoc.Chave);
  if (!prDoc.Servico) TLancamentoEntradaMGR::SetChaveLancamentoOnLineImportacao(wSessao, {H});
  TLancamentoItemPadraoMGR::SetChaveLancamentoOnLineImportacao(wSessao, {H});
  if (prPelaRevisao) {
    auto* wRevisao = new TUtilImportacao_Padrao_Treeview(wSessao);
    wRevisao->SetListaDAO({H});
    try {
      wRevisao->ExecutaImportacao();
    } catch (const std::exception& e) {
      FMensagens.push_back(e.what());
    }
    I->GravaFolhaImportacao();
    return;
  }
  // A write the database refuses (the entry's key taken by a stored one) is told as the review run
  // tells it, and nothing more is written under that key.
  try {
    H->CommitRetanning();
    for (size_t k = 0; k < I->FListaDAOOnLine.size(); ++k)
      if (k < I->FListaDAOOnLine.size() && I->FListaDAOOnLine[k]) I->FListaDAOOnLine[k]->CommitRetanning();
  } catch (const std::exception& e) {
    FMensagens.push_back(e.what());
    return;
  }
  // The payroll notes the import staged (the INSS withheld), under the entry's final key.
  I->GravaFolhaImportacao();
}

void TCenarioLivros::RecontabilizaPeriodo(const TDocumentoCenario& prDoc, bool prSoImpostos) {
  FMensagens.clear();
  auto wPosse = std::make_unique<TComponent>(nullptr);
  TComponent* wDono = wPosse.get();
  auto* wEmpresa = new TEdit_Codigo_Search_KVT(wDono);
  wEmpresa->SetValor(cEmpresa);
  auto* wIni = new TEdit_Date_Padrao_KVT(wDono);
  wIni->SetData(InicioMes(prDoc.Data));
  auto* wFim = new TEdit_Date_Padrao_KVT(wDono);
  wFim->SetData(FimMes(prDoc.Data));
  auto* wLista = new TInconsistencias_KVT(wDono);
  TTipoRecontabiliza wEscolhas;
  wEscolhas.Entrada = !prDoc.Servico && !prDoc.Saida;
  wEscolhas.Saida = !prDoc.Servico && prDoc.Saida;
  wEscolhas.Servico = prDoc.Servico;
  wEscolhas.RedZ = false;
  if (prSoImpostos) wEscolhas.DadosLan = false;
  auto* p = TProcessoRecontabilizacaoLancamento::CreateMgr(wDono);
  p->SetCodEmpresaEdit(wEmpresa);
  p->SetDataIni(wIni);
  p->SetDataFim(wFim);
  p->SetTipoRecontabiliza(&wEscolhas);
  p->SetInconsistencia(wLista);
  p->Execute(wDono);
  Recolhe(*wLista, FMensagens);
}

void TCenarioLivros::ContabilizaConjunto(const TDocumentoCenario& prDoc) {
  FMensagens.clear();
  auto wPosse = std::make_unique<TComponent>(nullptr);
  TComponent* wDono = wPosse.get();
  TLancamentoItemPadraoMGR* I = ItensConsulta(wDono, prDoc);
  // The re-accounting process of the company's period: the item manager's clean-up of the period's
  // links, then its re-accounting, written in one transaction when it reported no error.
  TProcessoRecontabilizacaoMGR wProcesso(wDono, &FConexao);
  wProcesso.AddDAO(I, [I](TDateTime prIni, TDateTime prFim, int prPlano, int prEmpresa) {
    return I->GetScriptDeleteIntermediarios(prPlano, prEmpresa, nullptr, prFim, prIni);
  });
  TInconsistencias_KVT wLista(nullptr);
  wProcesso.Executa(cEmpresa, InicioMes(prDoc.Data), FimMes(prDoc.Data), 0, &wLista);
  Recolhe(wLista, FMensagens);
}

void TCenarioLivros::Transfere(const TDocumentoCenario& prDoc) {
  FMensagens.clear();
  TTransferenciaLancamentos wTransf(nullptr);
  wTransf.SetCodEmp(cEmpresa);
  wTransf.SetCodEmpDestino(cEmpresaDestino);
  wTransf.SetDtInicial(InicioMes(prDoc.Data));
  wTransf.SetDtFinal(FimMes(prDoc.Data));
  wTransf.SetTipoLan(prDoc.Servico ? ttServico : prDoc.Saida ? ttSaida : ttEntrada);
  TStringList wLista(true);
  wLista.AddObject("", new TDadosLancamentoTransferencia(cEmpresa, prDoc.Chave, 0, 0, Currency()));
  wTransf.Transferir(wLista);
}

void TCenarioLivros::Cancela(const TDocumentoCenario& prDoc) {
  FMensagens.clear();
  auto wPosse = std::make_unique<TComponent>(nullptr);
  TComponent* wDono = wPosse.get();
  // The review object of the import: the stored entries the server reported cancelled.
  const std::string wTabela = Tabela(prDoc);
  TDAOFactory* wRevisao = TDAOFactory::Create(wDono, "dmYKEmpresaConsulta", "tb" + wTabela, wTabela, 0, tpTable, "");
  TTextoSQL w("select BDCODEMP, BDCHAVE, cast(");
  w.Data(prDoc.Data);
  w << " as date) BDDATACANC from ";
  w.Identificador(wTabela);
  w << " where BDCODEMP = " << cEmpresa << " and BDCHAVE = " << prDoc.Chave;
  wRevisao->CommandText(w.Texto());
  wRevisao->SetDescricaoTreeViewImportacao(prDoc.Servico ? "Lançamentos de serviço cancelados"
                                           : prDoc.Saida   ? "Lançamentos de saída cancelados"
                                                           : "Lançamentos de entrada cancelados");
  TInconsistencias_KVT wLista(nullptr);
  // Services are found cancelled by the service-note import, goods by the NF-e import.
  if (prDoc.Servico)
    TProcessosAuxiliaresImportacaoNFSE::AtualizaLancamentosCancelamentos(wDono, {wRevisao}, false, &wLista);
  else
    TProcessosAuxiliaresImportacaoNFE::AtualizaLancamentosCancelamentos(wDono, {wRevisao}, false, &wLista, nullptr);
  Recolhe(wLista, FMensagens);
}

void TCenarioLivros::Exclui(const TDocumentoCenario& prDoc) {
  FMensagens.clear();
  auto wPosse = std::make_unique<TComponent>(nullptr);
  TComponent* wDono = wPosse.get();
  TLancamentoPadraoMGR* H = Cabecalho(wDono, prDoc);
  H->CommandText(SelecaoCabecalho(prDoc));
  TLancamentoItemPadraoMGR* I = Itens(H, prDoc);
  I->CommandText(SelecaoItens(prDoc));
  H->First();
  if (!H->Eof()) H->Delete();
}

std::vector<std::string> TCenarioLivros::Lancamentos() const {
  std::vector<std::string> w;
  for (const auto& l : FConexao.ConsultaSQL("select BDCODEMP, coalesce(BDDEBITO, 0), coalesce(BDCREDITO, 0), BDVALOR "
                                            "from QNAB_EMPRESAS_TLAN"))
    w.push_back(l[0].AsString() + " " + l[1].AsString() + " " + l[2].AsString() + " " +
                l[3].AsCurrency().ToFixed(2, '.'));
  std::sort(w.begin(), w.end());
  return w;
}

int TCenarioLivros::Transacoes() const {
  return static_cast<int>(
      FConexao.ValorSQL("select count(*) from (select distinct BDCODEMP, BDTRANSACAO from QNAB_EMPRESAS_TLAN)")
          .AsInt64Def());
}

}  // namespace escrita::teste
