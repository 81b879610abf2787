// The global replace of other documents (F100) imported by the standard entry layout into the
// scenario's company, which posts them on-line: the currency over a period whose exchange variation
// was run (told once, the run goes on), a participant put to 0 (nothing), the IR receipt code
// without an account configuration (the run refused, nothing written) and with one (the documents
// posted again as an import with the new code posts them), a new participant (the automatic
// cost-centre plan applied again as a save applies it). Each run twice, the other company's
// documents untouched, the ledger and orphan checks after each.

#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <tuple>
#include <vector>

#include "entries/accounting/uOKA_BASE_TPLANOACOESCCAUTO.h"
#include "entries/accounting/uOKA_EMP_TMOVCCDEMDOCF100.h"
#include "entries/headers/uOKA_EMP_TMOVDEMAISDOC_F100.h"
#include "entries/installments/uOKA_EMP_TMOVDEMAISDOCPRDBMGR.h"
#include "import/other/uImportacaoLancamentoDemaisDocumentosMGR.h"
#include "import/sped/ExecucaoSpedTeste.h"
#include "import/sped/uImportacaoSpedMGR.h"
#include "platform/kvt/Inconsistencias_KVT.h"
#include "platform/kvt/PackagesUtil.h"
#include "platform/kvt/dao/Conexao.h"
#include "platform/kvt/dao/UtilImportacao_Padrao_Treeview.h"
#include "platform/rtl/StrUtils.h"
#include "replace/uTrocaGlobalDemaisDocumentosMGR.h"
#include "support/BancoTeste.h"
#include "support/CenarioLivros.h"
#include "support/ConferenciaLivros.h"
#include "support/OrfaosDocumentos.h"

namespace escrita {
namespace TrocaGlobalDemaisDocumentosTest_ {

using teste::TCenarioLivros;

std::string LinhaF100(const std::map<int, std::string>& prValores) {
  std::string w;
  for (int p = 1; p <= 82; ++p) {
    if (p > 1) w += ",";
    auto it = prValores.find(p);
    w += "\"" + (it == prValores.end() ? std::string() : it->second) + "\"";
  }
  return w;
}

// A service of type 5 taken from the scenario's participant: on credit or cash, the IR withheld with
// its receipt code (none: no code).
std::string Servico(const std::string& prNumero, const std::string& prValor, const char* prCondicao,
                    const std::string& prCodIR = "") {
  return LinhaF100({{1, "5"}, {2, "0"}, {3, "11.222.333/0001-81"}, {5, "20240310"}, {6, prNumero}, {7, prCondicao},
                    {8, prValor}, {11, "50"}, {12, prValor}, {13, "1.65"}, {15, "50"}, {16, prValor}, {17, "7.60"},
                    {19, "03"}, {21, "Serviço " + prNumero}, {35, "15.00"}, {36, prCodIR}});
}

class TrocaGlobalDemaisDocumentos : public ::testing::Test {
protected:
  teste::TBancoTeste FBanco;
  std::unique_ptr<TCenarioLivros> FCenario;
  TComponent FDono{nullptr};
  int FArquivos = 0;

  void SetUp() override {
    FCenario = std::make_unique<TCenarioLivros>(FBanco.Conexao());
    Con().ExecSQL("insert into OKA_BASE_TCADTIPODEMDOC (BDCODTIPODOC, BDDESCRICAO) values (5, 'Serviços')");
    // The official table of the natures of the credit base (loaded with the database).
    Con().ExecSQL("insert into OKA_BASE_TAB_BC_CRED (BDNAT_BC_CRED, BDDESCRICAO, BDNAT_BC_CRED_EXP) values (3, "
                  "'Aquisição de serviços utilizados como insumo', 3)");
    Configuracao(901, "DEMDOCVOPAQUIOPE(5)", 4201, 2201);
    Configuracao(902, "DEMDOCPOPAQUIOPE(5)", 4201, 2202);
    Configuracao(903, "DEMDOCOPAQUIRETIR", 0, 2301);
  }
  TConexaoBanco& Con() { return FBanco.Conexao(); }
  void Configuracao(int prChave, const std::string& prFormula, int prDeb, int prCred) {
    Con().ExecSQL("insert into TCONF_CONTAS_ONLINE (BDCHAVE, BDCODPLANOONLINE, BDFORMULA, BDCONTADEBPROV, BDCONTACREDPROV) "
                  "values (" + std::to_string(prChave) + ", " + std::to_string(TCenarioLivros::cPlanoOnline) + ", '" +
                  prFormula + "', " + std::to_string(prDeb) + ", " + std::to_string(prCred) + ")");
  }
  // The lines imported into company prEmpresa as "escrita importar demais-documentos" does (prTipo
  // tiaNenhuma: the user's run, confirmed on its review screen).
  void Importa(int prEmpresa, const std::vector<std::string>& prLinhas,
               TTipoImportacaoAutomatica prTipo = tiaIntegracaoArquivosCliente) {
    const std::string a = (std::filesystem::temp_directory_path() /
                           ("troca-f100-" + std::to_string(::getpid()) + "-" + std::to_string(++FArquivos) + ".txt"))
                              .string();
    {
      std::ofstream f(a, std::ios::binary);
      for (const auto& l : prLinhas) f << l << "\r\n";
    }
    auto* o = new TInconsistencias_KVT(&FDono);
    auto* m = TImportacaoLancamentoDemaisDocumentosMGR::CreateMgr(&FDono);
    m->SetArquivo(a);
    m->SetCodEmp(prEmpresa);
    m->SetDataIni(EncodeDate(2024, 3, 1));
    m->SetDataFim(EncodeDate(2024, 3, 31));
    m->SetTipoImportacaoAutomatica(prTipo);
    m->SetInconsistencias(o);
    m->Execute();
    std::filesystem::remove(a);
    std::string wMsg;
    for (const auto& i : o->Itens()) wMsg += i.FMensagem + "\n";
    ASSERT_EQ(o->Count(), 0) << wMsg;
  }
  TTrocaGlobalDemaisDocumentosMGR* Troca() {
    auto* t = TTrocaGlobalDemaisDocumentosMGR::CreateMgr(&FDono, tltDemDocOpAqui);
    t->SetEmpresa(TCenarioLivros::cEmpresa);
    t->SetDataIni(EncodeDate(2024, 3, 1));
    t->SetDataFim(EncodeDate(2024, 3, 31));
    return t;
  }
  std::vector<std::string> Linhas(const std::string& prSQL) {
    std::vector<std::string> w;
    for (const auto& l : Con().ConsultaSQL(prSQL)) {
      std::string x;
      for (const auto& v : l) x += (x.empty() ? "" : " ") + (v.IsNull() ? std::string("-") : Trim(v.AsString()));
      w.push_back(x);
    }
    return w;
  }
  // The documents of company prEmp by number, and their postings (debit, credit, value).
  std::vector<std::string> Documentos(int prEmp) {
    auto w = Linhas("select d.BDNUMDOC, d.BDCONDPGTO, d.BDCODMOEDAS, d.BDCODTER, r.BDCODRECIR from "
                    "OKA_EMP_TMOVDEMAISDOC_F100 d left join OKA_EMP_TMOVDEMRET r on (r.BDCODEMP = d.BDCODEMP and "
                    "r.BDCHAVE = d.BDCHAVE) where d.BDCODEMP = " + std::to_string(prEmp) + " order by 1");
    for (auto& l : Postagens(prEmp)) w.push_back(l);
    return w;
  }
  std::vector<std::string> Postagens(int prEmp) {
    return Linhas("select d.BDNUMDOC, l.BDDEBITO, l.BDCREDITO, cast(l.BDVALOR as numeric(18,2)) from QNAB_EMPRESAS_TLAN l "
                  "join TOL_OKA_EMP_TMOVDEMAISDOC t on (t.BDCODEMP = l.BDCODEMP and t.BDCHAVE = l.BDCHAVE) join "
                  "OKA_EMP_TMOVDEMAISDOC_F100 d on (d.BDCODEMP = t.BDCODEMP and d.BDCHAVE = t.BDCHAVEDEMDOC) where "
                  "d.BDCODEMP = " + std::to_string(prEmp) + " order by 1, 2, 3, 4");
  }
  void ConfereLivros() {
    EXPECT_TRUE(teste::LivrosConferem(Con()));
    const auto o = teste::OrfaosDocumentos(Con());
    EXPECT_TRUE(o.empty()) << teste::DescreveOrfaos(o);
  }
};

// The currency of the documents on credit over a period whose exchange variation was run: the
// notice names the first document once, the run goes on, the cash document keeps none. A
// participant put to 0 builds nothing.
TEST_F(TrocaGlobalDemaisDocumentos, MoedaComVariacaoCambialEParticipanteZero) {
  Importa(TCenarioLivros::cEmpresa, {Servico("11", "1000.00", "P"), Servico("12", "2500.50", "P"),
                                     Servico("13", "1234.56", "V")});
  Importa(TCenarioLivros::cEmpresaDestino, {Servico("11", "1000.00", "P")});
  const auto wOutra = Documentos(TCenarioLivros::cEmpresaDestino);
  Con().ExecSQL("insert into QNAB_EMP_TVARCAMBIAL (BDCODEMP, BDCHAVE, BDDATAINI, BDDATAFIN) values (7, 1, '2024-03-01', "
                "'2024-03-31')");
  const auto wChave = Linhas("select min(BDCHAVE) from OKA_EMP_TMOVDEMAISDOC_F100 where BDCODEMP = 7 and BDCONDPGTO = 1");
  ASSERT_EQ(wChave.size(), 1u);
  for (int wVez = 1; wVez <= 2; ++wVez) {
    SCOPED_TRACE(wVez);
    auto* t = Troca();
    t->FMoeda = {"", "2"};
    ASSERT_TRUE(t->Execute()) << t->GetMensagem();
    std::vector<std::string> wAvisos;
    for (const auto& i : t->GetInconsistencias()->Itens()) wAvisos.push_back(i.FMensagem);
    if (wVez == 1)
      EXPECT_EQ(wAvisos, std::vector<std::string>{"Lançamento de demais documentos - chave \"" + wChave[0] +
                                                  "\": Já existe processo de Variação Cambial para este período, deverá "
                                                  "acessar o módulo Contábil e refazer o mesmo (Menu: Processos / "
                                                  "Variação Cambial)."});
    else
      EXPECT_TRUE(wAvisos.empty());
    EXPECT_EQ(Linhas("select BDNUMDOC, BDCODMOEDAS from OKA_EMP_TMOVDEMAISDOC_F100 where BDCODEMP = 7 order by 1"),
              (std::vector<std::string>{"11 2", "12 2", "13 -"}));
    EXPECT_EQ(Documentos(TCenarioLivros::cEmpresaDestino), wOutra);
    ConfereLivros();
  }
  const auto wAntes = Documentos(TCenarioLivros::cEmpresa);
  auto* t = Troca();
  t->FParticipante = {std::to_string(TCenarioLivros::cParticipante), "0"};
  ASSERT_TRUE(t->Execute()) << t->GetMensagem();
  for (const auto& s : t->GetScript()) EXPECT_EQ(s.find("SET BDCODTER"), std::string::npos) << s;
  EXPECT_EQ(Documentos(TCenarioLivros::cEmpresa), wAntes);
  ConfereLivros();
}

// The IR receipt code: without a usable account configuration of the withheld IR the run is refused
// and nothing is written; with it the documents are posted again and hold the rows and postings of
// the same documents imported with the code by the other company (which stays as it was).
TEST_F(TrocaGlobalDemaisDocumentos, CodigoDeReceitaDoIRPostaDeNovo) {
  Importa(TCenarioLivros::cEmpresa, {Servico("21", "1000.00", "V"), Servico("22", "2500.50", "V")});
  Importa(TCenarioLivros::cEmpresaDestino, {Servico("21", "1000.00", "V", "5952"), Servico("22", "2500.50", "V", "5952")});
  const auto wOutra = Documentos(TCenarioLivros::cEmpresaDestino);
  ASSERT_GT(Postagens(TCenarioLivros::cEmpresa).size(), 0u);
  ConfereLivros();
  const auto wAntes = Documentos(TCenarioLivros::cEmpresa);
  // The bare configuration without its provision account: not usable.
  Con().ExecSQL("update TCONF_CONTAS_ONLINE set BDCONTACREDPROV = 0 where BDCHAVE = 903");
  auto* r = Troca();
  r->FCodRecIR = {"", "5952"};
  EXPECT_FALSE(r->Execute());
  EXPECT_NE(r->GetMensagem().find("Erro ao executar troca!"), std::string::npos) << r->GetMensagem();
  EXPECT_NE(r->GetMensagem().find("DEMDOCOPAQUIRETIR"), std::string::npos) << r->GetMensagem();
  EXPECT_EQ(Documentos(TCenarioLivros::cEmpresa), wAntes);
  ConfereLivros();
  Con().ExecSQL("update TCONF_CONTAS_ONLINE set BDCONTACREDPROV = 2301 where BDCHAVE = 903");
  for (int wVez = 1; wVez <= 2; ++wVez) {
    SCOPED_TRACE(wVez);
    auto* t = Troca();
    t->FCodRecIR = {"", "5952"};
    ASSERT_TRUE(t->Execute()) << t->GetMensagem();
    EXPECT_EQ(Documentos(TCenarioLivros::cEmpresa), wOutra);
    EXPECT_EQ(Documentos(TCenarioLivros::cEmpresaDestino), wOutra);
    ConfereLivros();
  }
}

// The company's automatic cost-centre plan over other documents of type 5: the new participant's own
// key (60/40, the last action taking the remainder) wins over the general one. The documents the
// participant pair reaches hold, after the run, the cost-centre lines a save of each with its new
// participant gets from the plan; a document the pair does not reach keeps its lines. Twice.
TEST_F(TrocaGlobalDemaisDocumentos, ParticipanteReaplicaPlanoDeCentrosDeCusto) {
  const std::string e = std::to_string(TCenarioLivros::cEmpresa);
  for (const char* t : {"71, 'SERVIÇOS A', 1", "72, 'SERVIÇOS B', 1", "73, 'SERVIÇOS', 1"})
    Con().ExecSQL(std::string("update or insert into CENTROS_TPCC (BDCODCENTRO, BDCODTPCC, BDNOMCTA, BDTIPCTA) values "
                              "(8, ") + t + ") matching (BDCODCENTRO, BDCODTPCC)");
  Con().ExecSQL("update or insert into TEMPRESAS_REF (BDCODEMP, BDREFEMP, BDCODCENTROS) values (" + e +
                ", 202401, 8) matching (BDCODEMP, BDREFEMP)");
  Con().ExecSQL("update TEMPRESAS_REF set BDCODCENTROS = 8 where BDCODEMP = " + e);
  Con().ExecSQL("update or insert into OKA_BASE_TEMPPARINTEG (BDCODEMP, BDREFEMP, BDCODPLANOCCAUTO) values (" + e +
                ", 202401, 4) matching (BDCODEMP, BDREFEMP)");
  Con().ExecSQL("update OKA_BASE_TEMPPARINTEG set BDCODPLANOCCAUTO = 4 where BDCODEMP = " + e);
  Con().ExecSQL("insert into OKA_BASE_TPLANOCCAUTOMATICO (BDCODPLANOCCAUTO, BDDESCRICAO, BDCODCENTRO) values (4, "
                "'Demais documentos', 8)");
  for (const char* k : {"1", "2"})
    Con().ExecSQL(std::string("insert into OKA_BASE_TPLANOFILTROSCCAUTO (BDCODPLANOCCAUTO, BDCHAVE, BDCODTIPODOCFIL, "
                              "BDDEMAISDOCAQFIL, BDDEMAISDOCRECFIL) values (4, ") + k + ", 5, 'TRUE', 'TRUE')");
  for (const char* a : {"1, 1, 71, 60", "1, 2, 72, 40", "2, 1, 73, 100"})
    Con().ExecSQL(std::string("insert into OKA_BASE_TPLANOACOESCCAUTO (BDCODPLANOCCAUTO, BDCHAVE, BDORDEM, BDCODTPCC, "
                              "BDPERCENT, BDLANCACONFORMEMOV, BDCODCENTRO) values (4, ") + a + ", 'TRUE', 8)");
  // A second participant, registered as the participant screen saves it, with its own key.
  const std::string wOutroCNPJ = "11.444.777/0001-61";
  const std::string wOutro = std::to_string(TCenarioLivros::cParticipante + 1);
  Con().ExecSQL("insert into TTERCEIRO (BDCODTER, BDNOMETER, BDCGCTER) values (" + wOutro + ", 'Prestador', '" +
                wOutroCNPJ + "')");
  Con().ExecSQL("insert into TTERCEIRO_REF (BDCODTER, BDREFEMP, BDNOMETER, BDCGCTER) values (" + wOutro +
                ", 202401, 'Prestador', '" + wOutroCNPJ + "')");
  Con().ExecSQL("insert into OKA_BASE_TPLANOACOESCCAUTO_TER (BDCODPLANOCCAUTO, BDCHAVE, BDCODTER) values (4, 1, " +
                wOutro + ")");
  auto ServicoDe = [&](const std::string& prNumero, const std::string& prValor) {
    std::string l = Servico(prNumero, prValor, "P");
    const std::string c = "\"11.222.333/0001-81\"";
    l.replace(l.find(c), c.size(), "\"" + wOutroCNPJ + "\"");
    return l;
  };
  Importa(TCenarioLivros::cEmpresa, {Servico("11", "1000.00", "P"), Servico("12", "2500.51", "P"),
                                     ServicoDe("21", "1000.00"), ServicoDe("22", "2500.51"), ServicoDe("31", "700.00")});
  const std::vector<std::string> wTer{wOutro};
  // The stored lines of document prNumero, each "order centre account value percent side".
  auto Centros = [&](const std::string& prNumero) {
    std::vector<std::string> w;
    for (const auto& r : Con().ConsultaSQL(
             "select c.BDORDEMCC, c.BDCODCENTRO, c.BDVALOR, c.BDPERCENTUAL, c.BDDEBCRED, c.BDCODTPCC from "
             "OKA_EMP_TMOVCCDEMDOCF100 c "
             "join OKA_EMP_TMOVDEMAISDOC_F100 d on (d.BDCODEMP = c.BDCODEMP and d.BDCHAVE = c.BDCHAVE) where "
             "c.BDCODEMP = " + e + " and d.BDNUMDOC = '" + prNumero + "' order by 1"))
      w.push_back(r[0].AsString() + " " + r[1].AsString() + " " + r[5].AsString() + " " +
                  r[2].AsCurrency().ToFixed(2, '.') + " " +
                  r[3].AsCurrency().ToFixed(2, '.') + " " + (r[4].IsNull() ? std::string("-") : r[4].AsString()));
    return w;
  };
  // The lines a save of document prNumero as it is stored gets from the plan, with the side as the
  // document's save stores it (2 credit, else 1).
  auto DoSalvar = [&](const std::string& prNumero) {
    const auto d = Con().ConsultaSQL("select BDCHAVE, BDCODTER, BDCODTIPODOC, BDCONDPGTO, BDIND_OPER, BDVL_OPER from "
                                     "OKA_EMP_TMOVDEMAISDOC_F100 where BDCODEMP = " + e + " and BDNUMDOC = '" + prNumero + "'");
    std::vector<std::string> w;
    if (d.size() != 1) return w;
    TDadosNotaPlanoTrocaCC n;
    n.Empresa = TCenarioLivros::cEmpresa;
    n.EditEmpresa = e;
    n.Referencia = 202403;
    n.Chave = static_cast<int>(d[0][0].AsInt64Def());
    n.Terceiro = static_cast<int>(d[0][1].AsInt64Def());
    n.TipoDocumento = static_cast<int>(d[0][2].AsInt64Def());
    n.CondPgto = static_cast<int>(d[0][3].AsInt64Def());
    n.Movimento = d[0][4].AsInt64Def() == 1 ? tmDemDocOpAqui : tmDemDocOpRec;
    n.ValorContabil = d[0][5].AsCurrency();
    std::unique_ptr<TOKA_BASE_TPLANOACOESCCAUTOMGR> wPlano(TOKA_BASE_TPLANOACOESCCAUTOMGR::CreateMgr(nullptr));
    std::unique_ptr<TOKA_EMP_TMOVCCDEMDOCF100MGR> wCC(TOKA_EMP_TMOVCCDEMDOCF100MGR::CreateMgr(nullptr));
    wPlano->AplicaPlanoCCLancManual(n, wCC.get());
    for (const auto& l : wCC->Linhas())
      w.push_back(std::to_string(l.BDORDEMCC) + " " + std::to_string(l.BDCODCENTRO) + " " +
                  std::to_string(l.BDCODTPCC) + " " + l.BDVALOR.ToFixed(2, '.') + " " + l.BDPERCENTUAL.ToFixed(2, '.') +
                  " " + (l.BDDEBCRED == 'C' ? "2" : "1"));
    return w;
  };
  const auto wFora = Centros("31");
  for (int wVez = 1; wVez <= 2; ++wVez) {
    SCOPED_TRACE(wVez);
    auto* t = Troca();
    t->FParticipante = {std::to_string(TCenarioLivros::cParticipante), wOutro};
    ASSERT_TRUE(t->Execute()) << t->GetMensagem();
    EXPECT_EQ(Linhas("select BDNUMDOC, BDCODTER from OKA_EMP_TMOVDEMAISDOC_F100 where BDCODEMP = " + e + " order by 1"),
              (std::vector<std::string>{"11 " + wOutro, "12 " + wOutro, "21 " + wOutro, "22 " + wOutro,
                                        "31 " + wOutro}));
    EXPECT_EQ(Centros("12"), (std::vector<std::string>{"1 8 71 1500.31 60.00 1", "2 8 72 1000.20 40.00 1"}));
    for (const char* d : {"11", "12"}) EXPECT_EQ(Centros(d), DoSalvar(d)) << d;
    // The document the pair does not reach keeps what it had.
    EXPECT_EQ(Centros("31"), wFora);
    ConfereLivros();
  }
}

// The rural-producer data of other documents. The acquisitions of type 5 post their operation value,
// when cash, to the credit account 2201, which the company's chart marks as the producer's cash; type
// 6 posts to an ordinary account. Property, launch type and movement type from empty to a value
// create the rows only of the cash documents of type 5 (not before the chart marks the account), as
// the producer's screen types them on the same documents of the other company; the pairs then move
// the data of those rows only, the documents posted again as they were. Each run twice.
TEST_F(TrocaGlobalDemaisDocumentos, ProdutorRuralPeloTipoDeDocumento) {
  Con().ExecSQL("insert into OKA_BASE_TCADTIPODEMDOC (BDCODTIPODOC, BDDESCRICAO) values (6, 'Fretes')");
  Configuracao(904, "DEMDOCVOPAQUIOPE(6)", 4202, 2203);
  Configuracao(905, "DEMDOCPOPAQUIOPE(6)", 4202, 2204);
  auto Frete = [](const std::string& prNumero, const std::string& prValor) {
    std::string l = Servico(prNumero, prValor, "V");
    l.replace(0, 3, "\"6\"");
    return l;
  };
  const std::vector<std::string> wLinhas{Servico("41", "1000.00", "V"), Servico("42", "2500.50", "V"),
                                         Servico("43", "1234.56", "P"), Frete("44", "3100.00")};
  Importa(TCenarioLivros::cEmpresa, wLinhas);
  Importa(TCenarioLivros::cEmpresaDestino, wLinhas);
  // The other company's cash documents of type 5 with the data typed on the producer's screen
  // (property 4, the third launch type, movement type 1).
  for (const auto& l : Con().ConsultaSQL("select BDCHAVE, BDCODTER from OKA_EMP_TMOVDEMAISDOC_F100 where BDCODEMP = " +
                                         std::to_string(TCenarioLivros::cEmpresaDestino) +
                                         " and BDNUMDOC in ('41', '42')")) {
    auto* p = TOKA_EMP_TMOVDEMAISDOCPRMGR::CreateMgr(&FDono, true);
    p->CommandText("select * from OKA_EMP_TMOVDEMAISDOCPR where BDCODEMP = " +
                   std::to_string(TCenarioLivros::cEmpresaDestino) + " and BDCHAVE = " + l[0].AsString());
    p->Append();
    p->FN("BDCODEMP").SetAsInteger(TCenarioLivros::cEmpresaDestino);
    p->FN("BDCHAVE").SetAsInteger(static_cast<int>(l[0].AsInt64Def()));
    p->FN("BDCODTER").SetAsInteger(static_cast<int>(l[1].AsInt64Def()));
    p->FN("BDTIPDOC").SetAsInteger(0);
    p->FN("BDTIPOPE").SetAsInteger(0);
    p->FN("BDCODIMOVRUR").SetAsInteger(4);
    p->FN("BDTIPLAN").SetAsInteger(2);
    p->FN("BDTIPMOV").SetAsInteger(1);
    p->Post();
    p->CommitRetanning();
  }
  auto Produtor = [&](int prEmp) {
    return Linhas("select d.BDNUMDOC, p.BDCODTER, p.BDTIPDOC, p.BDTIPOPE, p.BDCODIMOVRUR, p.BDTIPLAN, p.BDTIPMOV, "
                  "p.BDCTACOR from OKA_EMP_TMOVDEMAISDOCPR p join OKA_EMP_TMOVDEMAISDOC_F100 d on (d.BDCODEMP = "
                  "p.BDCODEMP and d.BDCHAVE = p.BDCHAVE) where p.BDCODEMP = " + std::to_string(prEmp) + " order by 1");
  };
  const auto wOutra = Produtor(TCenarioLivros::cEmpresaDestino);
  ASSERT_EQ(wOutra.size(), 2u);
  const auto wOutraDocumentos = Documentos(TCenarioLivros::cEmpresaDestino);
  const auto wPostagens = Postagens(TCenarioLivros::cEmpresa);
  ASSERT_FALSE(wPostagens.empty());
  auto Cria = [&] {
    auto* t = Troca();
    t->FImovelPR = {"", "4"};
    t->FLancamentoPRDe = 0;
    t->FLancamentoPRPara = 3;
    t->FTipoMovPRDe = -1;
    t->FTipoMovPRPara = 1;
    ASSERT_TRUE(t->Execute()) << t->GetMensagem();
  };
  Cria();
  EXPECT_TRUE(Produtor(TCenarioLivros::cEmpresa).empty());
  ConfereLivros();
  Con().ExecSQL("insert into PLANOS_TPLA (BDCODPLAPADRAO, BDCODTPLA, BDNOMTPLA, BDCTACAIXAPR) select first 1 "
                "BDCODPLAPADRAO, 2201, 'Caixa do produtor', 'TRUE' from TEMPRESAS_REF where BDCODEMP = " +
                std::to_string(TCenarioLivros::cEmpresa) + " order by BDREFEMP desc");
  for (int wVez = 1; wVez <= 2; ++wVez) {
    SCOPED_TRACE(wVez);
    Cria();
    EXPECT_EQ(Produtor(TCenarioLivros::cEmpresa), wOutra);
    EXPECT_EQ(Postagens(TCenarioLivros::cEmpresa), wPostagens);
    EXPECT_EQ(Produtor(TCenarioLivros::cEmpresaDestino), wOutra);
    ConfereLivros();
  }
  // The pairs over the rows: the property, the launch type back to none, the bank account given.
  for (int wVez = 1; wVez <= 2; ++wVez) {
    SCOPED_TRACE(wVez);
    auto* t = Troca();
    t->FImovelPR = {"4", "5"};
    t->FLancamentoPRDe = 3;
    t->FLancamentoPRPara = 0;
    t->FContaBancariaPR = {"", "12"};
    ASSERT_TRUE(t->Execute()) << t->GetMensagem();
    const std::string c = std::to_string(TCenarioLivros::cParticipante);
    EXPECT_EQ(Produtor(TCenarioLivros::cEmpresa),
              (std::vector<std::string>{"41 " + c + " 0 0 5 - 1 12", "42 " + c + " 0 0 5 - 1 12"}));
    EXPECT_EQ(Postagens(TCenarioLivros::cEmpresa), wPostagens);
    EXPECT_EQ(Documentos(TCenarioLivros::cEmpresaDestino), wOutraDocumentos);
    EXPECT_EQ(Produtor(TCenarioLivros::cEmpresaDestino), wOutra);
    ConfereLivros();
  }
}

// The replace run by the user in the review of an import, before confirming it: a side that is no
// code refuses it; the IR receipt code from none reaches the staged document without a code (not
// the one holding another code, as over the stored documents), the batch's documents are stamped,
// nothing is written before the confirmation, and a second run changes nothing more; the stored documents then hold the rows and
// postings of the same file imported with the codes by the other company.
TEST_F(TrocaGlobalDemaisDocumentos, DocumentosDaRevisaoTrocadosAntesDaConfirmacao) {
  const std::string cTela = "TfrImportacaoSpedTreeView";
  std::vector<std::string> wVisto;
  TPackagesUtil::RegistraTela(cTela, [&](const TPedidoTela& p) {
    ASSERT_FALSE(p.FListaDAO.empty());
    auto* d = dynamic_cast<TDAOFactory*>(p.FListaDAO.front());
    ASSERT_NE(d, nullptr);
    // A product that is no code refuses the run before any document changes.
    {
      auto* t = Troca();
      t->FCodRecIR = {"", "1708"};
      t->FProdutoF100 = {"", "P1"};
      EXPECT_FALSE(t->ExecuteImportacao(d));
      wVisto.push_back("recusada: " + t->GetMensagem());
    }
    for (int wVez = 1; wVez <= 2; ++wVez) {
      auto* t = Troca();
      t->FCodRecIR = {"", "1708"};
      const bool wOk = t->ExecuteImportacao(d);
      wVisto.push_back(std::to_string(wVez) + ": " + (wOk ? "" : "recusada ") + t->GetMensagem() + " " +
                       std::to_string(t->GetQtdSelecionados()));
    }
    for (d->First(); !d->Eof(); d->Next())
      wVisto.push_back(d->FN("BDNUMDOC").AsString() + " " +
                       (d->FN("BDCODTIPO").IsNull() ? std::string("-") : d->FN("BDCODTIPO").AsString()));
    wVisto.push_back("gravados " + Linhas("select count(*) from OKA_EMP_TMOVDEMAISDOC_F100 where BDCODEMP = 7").at(0));
    // The user confirms the review.
    std::unique_ptr<TComponent> wUtil(TClassRegistry::CreateByName("TUtilImportacao_Padrao_YK_Treeview", p.FSender));
    auto* u = dynamic_cast<TUtilImportacao_Padrao_Treeview*>(wUtil.get());
    ASSERT_NE(u, nullptr);
    std::vector<TDAOFactory*> wNodos{d};
    u->SetListaDAO(wNodos);
    u->SetCodEmp(TCenarioLivros::cEmpresa);
    u->SetSemTela(true);
    EXPECT_TRUE(u->ExecutaImportacao());
  });
  Importa(TCenarioLivros::cEmpresa, {Servico("31", "1000.00", "V"), Servico("32", "2500.50", "V", "5952")}, tiaNenhuma);
  TPackagesUtil::RemoveTela(cTela);
  EXPECT_EQ(wVisto, (std::vector<std::string>{"recusada: Troca global recusada: produto \"P1\" não é um código numérico.",
                                               "1: Troca realizada com sucesso! 2", "2: Troca realizada com sucesso! 2",
                                               "31 131", "32 131", "gravados 0"}));
  Importa(TCenarioLivros::cEmpresaDestino, {Servico("31", "1000.00", "V", "1708"), Servico("32", "2500.50", "V", "5952")});
  const auto w = Documentos(TCenarioLivros::cEmpresa);
  ASSERT_GT(Postagens(TCenarioLivros::cEmpresa).size(), 0u);
  EXPECT_EQ(Linhas("select d.BDNUMDOC, r.BDCODRECIR from OKA_EMP_TMOVDEMAISDOC_F100 d join OKA_EMP_TMOVDEMRET r on "
                   "(r.BDCODEMP = d.BDCODEMP and r.BDCHAVE = d.BDCHAVE) where d.BDCODEMP = 7 order by 1"),
            (std::vector<std::string>{"31 1708", "32 5952"}));
  EXPECT_EQ(w, Documentos(TCenarioLivros::cEmpresaDestino));
  ConfereLivros();
}

// The SCP of the documents: the company's SCP from none gives the documents its registry reference,
// twice the same; an SCP the company has no registry of writes nothing; an empty para takes SCP and
// reference away together. The other company's documents stay; the ledger checks after each.
TEST_F(TrocaGlobalDemaisDocumentos, SCPComAReferenciaOuNenhuma) {
  Importa(TCenarioLivros::cEmpresa, {Servico("41", "1000.00", "V"), Servico("42", "2500.50", "V")});
  Importa(TCenarioLivros::cEmpresaDestino, {Servico("41", "1000.00", "V")});
  const std::string cSCP = "select BDNUMDOC, BDCODSCP, BDREFSOC from OKA_EMP_TMOVDEMAISDOC_F100 where BDCODEMP = ";
  const auto wOutra = Linhas(cSCP + std::to_string(TCenarioLivros::cEmpresaDestino) + " order by 1");
  // The reference is the SCP registry row's (its reference month).
  const std::string k = std::to_string(TCenarioLivros::cCodSCP), r = "202401";
  const struct {
    const char* Caso;
    TParTroca Par;
    std::vector<std::string> Esperado;
  } cPassos[] = {{"da empresa", {"", k}, {"41 " + k + " " + r, "42 " + k + " " + r}},
                 {"sem cadastro", {k, "99"}, {"41 " + k + " " + r, "42 " + k + " " + r}},
                 {"nenhuma", {k, ""}, {"41 - -", "42 - -"}}};
  for (const auto& p : cPassos) {
    for (int wVez = 1; wVez <= 2; ++wVez) {
      SCOPED_TRACE(std::string(p.Caso) + " " + std::to_string(wVez));
      auto* t = Troca();
      t->FSCP = p.Par;
      EXPECT_TRUE(t->Execute()) << t->GetMensagem();
      EXPECT_EQ(Linhas(cSCP + std::to_string(TCenarioLivros::cEmpresa) + " order by 1"), p.Esperado);
      EXPECT_EQ(Linhas(cSCP + std::to_string(TCenarioLivros::cEmpresaDestino) + " order by 1"), wOutra);
      ConfereLivros();
    }
  }
}

// The F100 of a SPED file (EFD Contribuições) staged in their import session in packets, replaced in
// the import's review before the user confirms it: the CSTs of PIS and COFINS 50 of the staged
// rentals become 51 in the session only (nothing stored before the confirmation), a second run
// changes nothing more, the payment condition is refused with its line; the confirmed documents
// hold the rows and postings of the other company's same file with CST 51.
class TrocaGlobalDemaisDocumentosSessao : public teste::TExecucaoSpedTeste {
protected:
  TrocaGlobalDemaisDocumentosSessao() : TExecucaoSpedTeste("troca-f100") {}
  TImportacaoSpedMGR* FImportador = nullptr;
  std::function<void(int)> FNaRevisao;

  void SetUp() override {
    teste::PrestadoresSpedTeste(Con(), UF("SP"), UF("RJ"), UF("EX"));
    SQL("INSERT INTO TPLANO_CONF_ONLINE (BDCODPLANOONLINE, BDTIPOINTICMS, BDTIPOINTIPI, BDTIPOINTPIS, BDTIPOINTCOFINS) "
        "VALUES (1, 0, 0, 0, 0)");
    for (const auto& [e, c] : {std::pair<const char*, const char*>{"1", "12.345.678/0001-95"},
                               std::pair<const char*, const char*>{"4", "98.765.432/0001-98"}}) {
      SQL(std::string("INSERT INTO TEMPRESAS (BDCODEMP, BDNOMEMP, BDCNPJEMP, BDCODCID, BDCODUF) VALUES (") + e +
          ", 'Empresa', '" + c + "', 3550308, " + UF("SP") + ")");
      SQL(std::string("INSERT INTO TEMPRESAS_REF (BDCODEMP, BDREFEMP, BDCODPLAPADRAO, BDCODHIST) VALUES (") + e +
          ", 202401, 3, 4)");
      SQL(std::string("INSERT INTO OKA_EMP_TPARLANCAMENTOS (BDCODEMP, BDREFERENCIA, BDLANPROENT, BDLANPROSAI, "
                      "BDCODPLANOONLINE) VALUES (") + e + ", 202401, 'TRUE', 'TRUE', 1)");
    }
    SQL("INSERT INTO OKA_BASE_TCADTIPODEMDOC (BDCODTIPODOC, BDDESCRICAO) VALUES (5, 'Aluguel')");
    for (const char* c : {"501, 1, 'DEMDOCVOPAQUIOPE(5)', 4101, 2101", "502, 1, 'DEMDOCVOPAQUIPIS(5)', 1201, 4201",
                          "503, 1, 'DEMDOCVOPAQUICOF(5)', 1202, 4202"})
      SQL(std::string("INSERT INTO TCONF_CONTAS_ONLINE (BDCHAVE, BDCODPLANOONLINE, BDFORMULA, BDCONTADEBPROV, "
                      "BDCONTACREDPROV) VALUES (") + c + ")");
  }
  void AntesDaRevisao() override {
    TDAOFactory* d = FImportador ? FImportador->FOKA_EMP_TMOVDEMAISDOC_F100MGR : nullptr;
    if (d && FNaRevisao) FNaRevisao(d->GetSessaoImp());
  }
  // Two rentals paid to participant F1, of CST prCST.
  std::vector<std::string> Arquivo(const std::string& prCNPJ, const std::string& prCST) {
    std::vector<std::string> w = {"|0000|006|0|||01032024|31032024|EMPRESA TESTE|" + prCNPJ + "|SP|3550308||00|1|",
                                  "|0001|0|",
                                  "|0150|F1|PRESTADOR DO RIO|1058|11222333000181|||3304557||RUA A|1||CENTRO|",
                                  "|0990|3|", "|A001|1|", "|A990|2|", "|F001|0|", "|F010|" + prCNPJ + "|"};
    for (const auto& [wData, wValor, wPIS, wCOFINS] :
         {std::tuple<const char*, const char*, const char*, const char*>{"05032024", "1500,00", "24,75", "114,00"},
          std::tuple<const char*, const char*, const char*, const char*>{"12032024", "2750,40", "45,38", "209,03"}})
      w.push_back(std::string("|F100|0|F1||") + wData + "|" + wValor + "|" + prCST + "|" + wValor + "|1,65|" + wPIS + "|" +
                  prCST + "|" + wValor + "|7,60|" + wCOFINS + "|04|0|||Aluguel|");
    w.push_back("|F990|" + std::to_string(w.size() - 8 + 1) + "|");
    w.push_back("|9999|" + std::to_string(w.size() + 1) + "|");
    return w;
  }
  void Importa(int prEmpresa, const std::string& prArquivo) {
    ExecutaSpedPorTipo(tsAssistida, prEmpresa, prArquivo, true, [&](TImportacaoSpedMGR& prI) {
      FImportador = &prI;
      prI.SetPacoteDemaisNaSessao(1);
    });
    FImportador = nullptr;
  }
  // The stored documents by date and value, and their postings.
  std::vector<std::string> Guardados(int prEmp) {
    const std::string e = std::to_string(prEmp);
    auto w = Linhas("SELECT CAST(D.BDDT_OPER AS VARCHAR(10)), CAST(D.BDVL_OPER AS NUMERIC(18,2)), D.BDCODTER, "
                    "D.BDCODCSTPIS, D.BDCODCSTCOF, CAST(D.BDVLR_PIS AS NUMERIC(18,2)), D.BDNAT_BC_CRED FROM "
                    "OKA_EMP_TMOVDEMAISDOC_F100 D WHERE D.BDCODEMP = " + e + " ORDER BY 1");
    for (const auto& l : Linhas("SELECT CAST(D.BDDT_OPER AS VARCHAR(10)), L.BDDEBITO, L.BDCREDITO, CAST(L.BDVALOR AS "
                                "NUMERIC(18,2)) FROM TOL_OKA_EMP_TMOVDEMAISDOC V JOIN OKA_EMP_TMOVDEMAISDOC_F100 D ON "
                                "D.BDCODEMP = V.BDCODEMP AND D.BDCHAVE = V.BDCHAVEDEMDOC JOIN QNAB_EMPRESAS_TLAN L ON "
                                "L.BDCODEMP = V.BDCODEMP AND L.BDCHAVE = V.BDCHAVE WHERE V.BDCODEMP = " + e +
                                " ORDER BY 1, 2, 3, 4"))
      w.push_back("LAN " + l);
    return w;
  }
};

TEST_F(TrocaGlobalDemaisDocumentosSessao, DocumentosDaSessaoAntesDaConfirmacao) {
  std::vector<std::string> wVisto;
  FNaRevisao = [&](int prSessao) {
    const std::string cSessao = "SELECT CAST(BDDT_OPER AS VARCHAR(10)), BDCODCSTPIS, BDCODCSTCOF FROM "
                                "TMP_OKA_EMP_TMOVDEMDOCF100_TEMP WHERE BDSESSAO = " + std::to_string(prSessao) + " ORDER BY 1";
    for (const auto& l : Linhas(cSessao)) wVisto.push_back("antes " + l);
    auto wTroca = [&] {
      auto* t = TTrocaGlobalDemaisDocumentosMGR::CreateMgr(FDono.get(), tltDemDocOpAqui);
      t->SetEmpresa(1);
      t->SetDataIni(EncodeDate(2024, 3, 1));
      t->SetDataFim(EncodeDate(2024, 3, 31));
      t->FCSTPISF100 = {"50", "51"};
      t->FCSTCOFINSF100 = {"50", "51"};
      return t;
    };
    {
      auto* t = wTroca();
      t->FPagamento = {"0", "1"};
      EXPECT_FALSE(t->ExecuteSessaoImportacao(prSessao));
      wVisto.push_back("pagamento: " + t->GetMensagem());
    }
    for (int wVez = 1; wVez <= 2; ++wVez) {
      auto* t = wTroca();
      const bool wOk = t->ExecuteSessaoImportacao(prSessao);
      wVisto.push_back(std::to_string(wVez) + ": " + (wOk ? "" : "recusada ") + t->GetMensagem() + " " +
                       std::to_string(t->GetQtdSelecionados()));
    }
    for (const auto& l : Linhas(cSessao)) wVisto.push_back("depois " + l);
    wVisto.push_back("gravados " + Linhas("SELECT COUNT(*) FROM OKA_EMP_TMOVDEMAISDOC_F100 WHERE BDCODEMP = 1").at(0));
  };
  Importa(1, Grava(Arquivo("12345678000195", "50")));
  FNaRevisao = nullptr;
  EXPECT_TRUE(FRetidas.empty()) << ::testing::PrintToString(FRetidas);
  EXPECT_EQ(wVisto,
            (std::vector<std::string>{
                "antes 2024-03-05|50|50", "antes 2024-03-12|50|50",
                "pagamento: Troca global recusada: nos demais documentos da sessão da importação só são trocados os "
                "códigos, os CST, a conta e o participante.",
                "1: Troca realizada com sucesso! 2", "2: Troca realizada com sucesso! 2", "depois 2024-03-05|51|51",
                "depois 2024-03-12|51|51", "gravados 0"}));
  Importa(4, Grava(Arquivo("98765432000198", "51")));
  const auto w = Guardados(1);
  ASSERT_EQ(w.size(), 8u) << ::testing::PrintToString(w);
  EXPECT_EQ(w, Guardados(4));
  ConfereLivros();
}

}  // namespace TrocaGlobalDemaisDocumentosTest_
}  // namespace escrita
