// One SPED file by every way in: the attended run with its review, the command's run without a
// screen and the scheduler's run through its front end and confirmation store the same rows (cash
// register readings and their items by rate, a fuel tank, a transport exit with its complements,
// block K), each run twice and in two companies; what only the unattended completion used to do is
// checked by its rows.

#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "core/uOKA_BASE_TACOESINCONSDBMGR.h"
#include "import/framework/uUtilImportacao_Padrao_YK_Treeview.h"
#include "import/sped/uImportacaoSped.h"
#include "import/sped/uImportacaoSpedMGR.h"
#include "import/sped/uImportacaoSpedSemTela.h"
#include "import/writers/uImportacaoRedZ60I.h"
#include "platform/kvt/Dialogos.h"
#include "platform/kvt/Inconsistencias_KVT.h"
#include "platform/kvt/PackagesUtil.h"
#include "platform/kvt/controles/Edit_Codigo_Search_KVT.h"
#include "platform/kvt/controles/MaskEdit_Search.h"
#include "platform/kvt/dao/Conexao.h"
#include "platform/kvt/dao/TextoSQL.h"
#include "platform/rtl/StrUtils.h"
#include "platform/rtl/SysUtils.h"
#include "platform/vcl/CheckBox_Padrao_KVT.h"
#include "platform/vcl/StdCtrls.h"
#include "support/BancoTeste.h"
#include "support/ConferenciaLivros.h"
#include "support/Desassistido.h"
#include "support/OrfaosDocumentos.h"

using namespace escrita;

namespace ImportacaoSpedCaminhosTest_ {

const char* const cTelaCaminhos = "TfrImportacaoSpedTreeView";
const char* const cTelaCupomCaminhos = "TfrDadosInicializacaoMRC";

enum TCaminho { cmRevisao, cmComando, cmAgendador };

// A file of March 2024 of the company: two products (a fuel and an item of the service kind), a
// stored and a new participant; a cash-register reading whose 17 % total shares an ICMS that its
// items' values do not give exactly; one tank of gasoline; a transport exit with its redispatcher
// and cargo; production of the service item with a movement between items.
std::vector<std::string> ArquivoCaminhos(const std::string& prCNPJ) {
  std::vector<std::string> a = {
      "|0000|017|0|01032024|31032024|EMPRESA TESTE|" + prCNPJ + "||SP|123|3550308||B|1|",
      "|0001|0|",
      "|0150|F1|FORNECEDOR CADASTRADO|1058|11222333000181||111|3550308||RUA A|1||CENTRO|",
      "|0150|R2|REDESPACHANTE NOVO|1058|33444555000181||222|3550308||RUA B|2||CENTRO|",
      "|0190|L|LITRO|",
      "|0190|UN|UNIDADE|",
      "|0200|GAS|GASOLINA COMUM|||L|00|27101259||||",
      "|0200|P1|PRODUTO UM|||UN|00|22030000||||17,00||",
      "|0200|S9|SERVICO DE MONTAGEM|||UN|09|00000000||||",
      "|0990|10|",
      "|C001|0|",
      "|C400|2D|ECF-IF|SERIE-C|1|",
      "|C405|05032024|1|10|100|10100,00|100,00|",
      "|C420|01T1700|100,00|01||",
      "|C425|P1|1|UN|33,33|0|0|",
      "|C425|P1|1|UN|33,33|0|0|",
      "|C425|P1|1|UN|33,34|0|0|",
      "|C490|000|5102|17,00|100,00|100,00|17,10||",
      "|C990|10|",
      "|D001|0|",
      "|D100|1|0|F1|57|00|1||77|35240312345678000195570010000000771000000011|10032024|10032024|0||150,00|0|0|150,00|150,00|18,00|0|||",
      "|D130|F1|R2|1|3550308|3550308||150,00|0|0|0|0|150,00|SP|",
      "|D160|D-1|11222333000181|111|3550308|33444555000181|222|3550308|",
      "|D190|000|5353|12,00|150,00|150,00|18,00|0||",
      "|D990|6|",
      "|K001|0|",
      "|K100|01032024|31032024|",
      "|K220|15032024|P1|GAS|2,000||",
      "|K230|01032024|20032024|OP1|S9|5,000|",
      "|K990|5|",
      "|1001|0|",
      "|1300|GAS|01032024|1000,000|500,000|1500,000|300,000|1200,000|0,000|0,000|1200,000|",
      "|1310|1|1000,000|500,000|1500,000|300,000|1200,000|0,000|0,000|1200,000|15000|",
      "|1350|BS-77|FABRICANTE|MODELO|1|",
      "|1360|L-1|01022024|",
      "|1370|1|GAS|1|",
      "|1990|7|"};
  a.push_back("|9999|" + std::to_string(a.size() + 1) + "|");
  return a;
}

struct TEmpresaCaminho {
  int FCodigo;
  std::string FCNPJMascara;
};

class ImportacaoSpedCaminhos : public ::testing::Test {
protected:
  teste::TBancoTeste FBanco;
  std::unique_ptr<TComponent> FDono = std::make_unique<TComponent>(nullptr);
  std::vector<std::string> FArquivos;
  std::vector<std::string> FRetidas;
  TRespondedorRoteiro FRoteiro;
  std::unique_ptr<TInstalaRespondedor> FInstala;

  TConexaoBanco& Con() { return FBanco.Conexao(); }
  void SQL(const std::string& s) { Con().ExecSQL(s); }

  // Two companies per way in (each path starts from the same state), all in São Paulo, profile B.
  static const std::map<TCaminho, std::vector<TEmpresaCaminho>>& Empresas() {
    static const std::map<TCaminho, std::vector<TEmpresaCaminho>> w = {
        {cmRevisao, {{1, "12.345.678/0001-95"}, {4, "98.765.432/0001-98"}}},
        {cmComando, {{2, "22.222.222/0001-91"}, {5, "55.555.555/0001-91"}}},
        {cmAgendador, {{3, "33.333.333/0001-91"}, {6, "66.666.666/0001-91"}}}};
    return w;
  }

  void SetUp() override {
    FInstala = std::make_unique<TInstalaRespondedor>(FRoteiro);
    FRoteiro.SetOkAutomatico(true);
    SQL("INSERT INTO TCIDADE (BDCODCID, BDNOMCID, BDCODUF, BDCODIBGE) VALUES (3550308, 'São Paulo', 26, 3550308)");
    for (const auto& [c, l] : Empresas())
      for (const TEmpresaCaminho& e : l) {
        TTextoSQL w("INSERT INTO TEMPRESAS (BDCODEMP, BDNOMEMP, BDCODCID, BDCODUF, BDCNPJEMP, BDPERFILSPED) VALUES (");
        w << e.FCodigo << ", 'Empresa " << e.FCodigo << "', 3550308, 26, ";
        w.Literal(e.FCNPJMascara) << ", 1)";
        SQL(w.Texto());
        SQL("INSERT INTO OKA_EMP_TPARLANCAMENTOS (BDCODEMP, BDREFERENCIA, BDLANPROENT, BDLANPROSAI) VALUES (" +
            std::to_string(e.FCodigo) + ", 202401, 'FALSE', 'TRUE')");
      }
    SQL("INSERT INTO TTERCEIRO (BDCODTER, BDNOMETER, BDCGCTER, BDIETER, BDCODCID) VALUES (45, 'Fornecedor "
        "cadastrado', '11.222.333/0001-81', '111', 3550308)");
    for (int n : {5102000, 5353000})
      if (Con().ValorSQL("SELECT COUNT(*) FROM OKA_BASE_TNATOP WHERE BDCODNAT = " + std::to_string(n)).AsInteger() == 0)
        SQL("INSERT INTO OKA_BASE_TNATOP (BDCODNAT, BDCLASSIFICACAO) VALUES (" + std::to_string(n) + ", '" +
            std::to_string(n / 1000) + "')");
    RegistraRevisao();
    TPackagesUtil::RegistraTela(cTelaCupomCaminhos, [](const TPedidoTela& p) {
      auto* h = static_cast<TDadosInicializacaoMGR*>(p.FObjetos.at(0).FObjeto);
      h->SetNumCupIni(1);
      h->SetRetorno(true);
    });
  }
  void TearDown() override {
    TPackagesUtil::RemoveTela(cTelaCaminhos);
    TPackagesUtil::RemoveTela(cTelaCupomCaminhos);
    for (const std::string& a : FArquivos) std::filesystem::remove(a);
  }
  // The review confirms without a screen; before it, the item types of the staged K230 rows.
  std::vector<std::string> FTiposK230;
  void RegistraRevisao() {
    TManipuladorTela wConfirma = ManipuladorConfirmacaoSemTela("TUtilImportacao_Sped_Treeview", &FRetidas);
    TPackagesUtil::RegistraTela(cTelaCaminhos, [this, wConfirma](const TPedidoTela& p) {
      for (const auto& l : Con().ConsultaSQL("SELECT BDCODSAIDA, BDCODTIPOSER FROM TMP_OKA_EMP_TMOVK230_K250_TEMP"))
        FTiposK230.push_back(l[0].AsStringDef() + "|" + (l[1].IsNull() ? std::string("null") : l[1].AsStringDef()));
      wConfirma(p);
    });
  }

  std::string Grava(const std::vector<std::string>& prLinhas) {
    const std::string wNome = (std::filesystem::temp_directory_path() /
                               ("sped-caminhos-" + std::to_string(::getpid()) + "-" + std::to_string(FArquivos.size()) +
                                ".txt"))
                                  .string();
    std::ofstream o(wNome, std::ios::binary);
    for (const std::string& l : prLinhas) o << l << "\r\n";
    FArquivos.push_back(wNome);
    return wNome;
  }

  // One run of the file for the company by the way in; the messages of the run.
  std::vector<std::string> Executa(TCaminho prCaminho, int prEmpresa, const std::string& prArquivo) {
    const TDateTime wIni = EncodeDate(2024, 3, 1), wFim = EncodeDate(2024, 3, 31);
    if (prCaminho == cmRevisao) {
      // As the host: every option on, the keys checked first, then the file and its review.
      std::vector<std::unique_ptr<TCheckBox_Padrao_KVT>> wCaixas;
      auto w = std::make_unique<TImportacaoSpedMGR>(FDono.get());
      w->Inicializa();
      w->SetEmpresa(prEmpresa);
      w->SetDataIni(wIni);
      w->SetDataFim(wFim);
      w->SetArquivo(prArquivo);
#define ESCRITA_LIGA_CAMINHOS(Campo, Setter)                            \
  {                                                                     \
    wCaixas.push_back(std::make_unique<TCheckBox_Padrao_KVT>(nullptr)); \
    wCaixas.back()->SetChecked(true);                                   \
    w->Setter(wCaixas.back().get());                                    \
  }
      ESCRITA_OPCOES_SPED(ESCRITA_LIGA_CAMINHOS)
#undef ESCRITA_LIGA_CAMINHOS
      w->SetInconsistenciaKVT(new TInconsistencias_KVT(w.get()));
      w->ExecutaVerificandoChaves();
      return w->GetInconsistenciasKVT()->LinhasExibicao();
    }
    if (prCaminho == cmComando) {
      TResultadoSpedSemTela r;
      {
        teste::TExecucaoDesassistida wDesassistida;
        TImportacaoSpedSemTela c(prEmpresa, prArquivo);
        r = c.Executa();
      }
      for (const auto& l : r.FRetidas) FRetidas.push_back(l);
      RegistraRevisao();
      return {};
    }
    // The scheduler: its front end's run, then the confirmation it asks of the importer.
    auto f = std::make_unique<TImportacaoSped>(FDono.get(), tdSpedFiscal, false, true, false);
    return ExecutaAgendador(*f, prEmpresa, prArquivo);
  }

  // One scheduler run through the given front end (a new one per run, or one kept alive).
  std::vector<std::string> ExecutaAgendador(TImportacaoSped& prFrente, int prEmpresa, const std::string& prArquivo) {
    const TDateTime wIni = EncodeDate(2024, 3, 1), wFim = EncodeDate(2024, 3, 31);
    TImportacaoSped* f = &prFrente;
    f->FCodEmp = prEmpresa;
    f->SetPeriodo(wIni, wFim);
    TImportacaoSpedMGR* m = f->GetImportacaoSped();
    m->SetSpedTrovoTipoMov("Ambos");
    m->SetArquivo(prArquivo);
    m->SetInconsistenciaKVT(new TInconsistencias_KVT(m));
    EXPECT_TRUE(f->IniciaProcesso());
    std::unique_ptr<TUtilImportacao_Padrao_Treeview> u(m->GetUtilImportacao());
    u->SetCodEmp(prEmpresa);
    u->SetInconsistencias(m->GetInconsistenciasKVT());
    u->SetTipoImportacaoAutomatica(tiaTrovo);
    u->SetSemTela(true);
    u->ExecutaImportacao();
    for (const auto& l : u->GetLinhasRetidas()) FRetidas.push_back(l);
    const std::vector<std::string> wMensagens = m->GetInconsistenciasKVT()->LinhasExibicao();
    u.reset();
    return wMensagens;
  }

  // Every row of a company in a table, each column but the company's, as text; sorted. Codes drawn
  // from sequences shared by every company (keys, products, tanks, machines, participants) are
  // told only as given ("#") or not.
  std::vector<std::string> Linhas(const std::string& prTabela, int prEmpresa) {
    TTextoSQL c("SELECT TRIM(RDB$FIELD_NAME) FROM RDB$RELATION_FIELDS WHERE RDB$RELATION_NAME = ");
    c.Literal(prTabela) << " ORDER BY RDB$FIELD_POSITION";
    std::string wColunas;
    for (const auto& l : Con().ConsultaSQL(c.Texto())) {
      const std::string n = l[0].AsStringDef();
      if (n == "BDCODEMP" || n == "BDSESSAO") continue;
      const bool wCodigo = n == "BDCHAVE" || n == "BDEDITCHAVE" || n.rfind("BDCHAVEK", 0) == 0 ||
                           n.rfind("BDCODPROD", 0) == 0 || n == "BDCODTANQUE" || n == "BDCODBOMBA" || n == "BDCODLACRE" ||
                           n == "BDORDEMMAQ" ||
                           n.find("CODTER") != std::string::npos;
      wColunas += (wColunas.empty() ? "" : ", ") + (wCodigo ? "IIF(" + n + " IS NULL, NULL, '#')" : n);
    }
    EXPECT_FALSE(wColunas.empty()) << prTabela;
    std::vector<std::string> r;
    for (const auto& l : Con().ConsultaSQL("SELECT " + wColunas + " FROM " + prTabela +
                                           " WHERE BDCODEMP = " + std::to_string(prEmpresa))) {
      std::string s;
      for (size_t i = 0; i < l.size(); ++i) s += (i ? "|" : "") + (l[i].IsNull() ? std::string("null") : l[i].AsStringDef());
      r.push_back(s);
    }
    std::sort(r.begin(), r.end());
    return r;
  }

  void ConfereLivros() {
    EXPECT_TRUE(teste::LivrosConferem(Con()));
    EXPECT_TRUE(teste::VinculosTemDono(Con()));
    const auto o = teste::OrfaosDocumentos(Con());
    EXPECT_TRUE(o.empty()) << teste::DescreveOrfaos(o);
  }
};

// The tables compared between the ways in (block K: the scheduler's runs do not import it).
const std::vector<const char*>& TabelasComparadas() {
  static const std::vector<const char*> w = {
      "OKA_BASE_TCADMAQMRC", "OKA_EMP_TREDZ",          "OKA_EMP_TREDZVARALIQ",  "OKA_EMP_TREDZC425ALIQ",
      "OKA_EMP_TREDZC490",      "OKA_EMP_TREDZVARCFOP",  "OKA_EMP_TCADTANQUE",    "OKA_EMP_TMOVCOMB",
      "OKA_EMP_TCADBOMBA",      "OKA_EMP_TCADLACRE",     "OKA_EMP_TCADBICO",
      "OKA_EMP_TMOVSAI",     "OKA_EMP_TMOVSAIITENS",    "OKA_EMP_TD100SAI",      "OKA_EMP_TD130COMPCON",
      "OKA_EMP_TD160CARGATRANS", "TCADPRO_VINC"};
  return w;
}
const std::vector<const char*>& TabelasBlocoK() {
  static const std::vector<const char*> w = {"OKA_EMP_TMOVESTOQUEK220", "OKA_EMP_TMOVK230_K250"};
  return w;
}

// Before the completion ran by every way in, the attended and command runs stored the readings'
// items with the ICMS of their own values (17,01 against the total's 17,00) and the tank with its
// end of use, and held the K220 whose destination is new in the file; the scheduler's did not.
TEST_F(ImportacaoSpedCaminhos, EveryWayInStoresTheSameRowsForTheSameFile) {
  // Rows by table after each run (first, second) of the attended path's first company.
  std::map<std::string, std::vector<std::string>> wReferencia[2];
  std::map<std::string, std::vector<std::string>> wReferenciaK[2];
  for (TCaminho wCaminho : {cmRevisao, cmComando, cmAgendador}) {
    for (const TEmpresaCaminho& e : Empresas().at(wCaminho)) {
      SCOPED_TRACE("caminho " + std::to_string(wCaminho) + ", empresa " + std::to_string(e.FCodigo));
      const std::string wArq = Grava(ArquivoCaminhos(TiraTodosSinais(e.FCNPJMascara)));
      const std::string wEmp = std::to_string(e.FCodigo);
      std::map<std::string, std::vector<std::string>> wPrimeira;
      for (int wVez = 0; wVez < 2; ++wVez) {
        SCOPED_TRACE("execução " + std::to_string(wVez + 1));
        FTiposK230.clear();
        const auto wMensagens = Executa(wCaminho, e.FCodigo, wArq);
        // The second run finds the stored tank and its day: set aside, neither stored again nor
        // reported as held back.
        EXPECT_TRUE(FRetidas.empty()) << ::testing::PrintToString(FRetidas);
        FRetidas.clear();
        // The attended review saw the staged K230 of the service item with that item's type.
        if (wCaminho == cmRevisao && wVez == 0) {
          EXPECT_TRUE(FTiposK230.size() == 1 && FTiposK230.front() != "S9|null") << ::testing::PrintToString(FTiposK230);
          EXPECT_EQ(FTiposK230, std::vector<std::string>{
                                    "S9|" + Con().ValorSQL("SELECT COALESCE(CAST(BDCODTIPOSER AS VARCHAR(10)), 'null') "
                                                           "FROM TCADPRO_VINC WHERE BDCODSAIDA = 'S9' AND BDCODEMP = " +
                                                           wEmp).AsStringDef()});
        }
        // The completion's rows: the items share their total's ICMS, the tank used once has no end
        // of use, the K220 names its destination; one exit, whatever the run.
        EXPECT_EQ(Con().ValorSQL("SELECT CAST(SUM(BDVLRICMS) AS NUMERIC(18,2)) FROM OKA_EMP_TREDZC425ALIQ WHERE BDCODEMP = " +
                                 wEmp).AsStringDef(),
                  Con().ValorSQL("SELECT CAST(SUM(BDVLRICMS) AS NUMERIC(18,2)) FROM OKA_EMP_TREDZVARALIQ WHERE BDCODEMP = " +
                                 wEmp).AsStringDef());
        EXPECT_EQ(Con().ValorSQL("SELECT COUNT(*) FROM OKA_EMP_TCADTANQUE WHERE BDDTFIMUSO IS NULL AND BDCODEMP = " + wEmp)
                      .AsInt64Def(),
                  1);
        EXPECT_EQ(Con().ValorSQL("SELECT COUNT(*) FROM OKA_EMP_TMOVSAI WHERE BDCODEMP = " + wEmp).AsInt64Def(), 1);
        if (wCaminho != cmAgendador) {
          EXPECT_EQ(Con().ValorSQL("SELECT COUNT(*) FROM OKA_EMP_TMOVESTOQUEK220 WHERE BDCODPRODDEST IS NOT NULL AND "
                                   "BDCODEMP = " + wEmp).AsInt64Def(),
                    1);
        }
        for (const char* t : TabelasComparadas()) {
          const auto wLinhas = Linhas(t, e.FCodigo);
          EXPECT_FALSE(wLinhas.empty()) << t << ::testing::PrintToString(wMensagens);
          // The second run leaves every row as the first stored it.
          if (wVez == 0) wPrimeira[t] = wLinhas;
          else EXPECT_EQ(wLinhas, wPrimeira[t]) << t;
          if (wCaminho == cmRevisao && e.FCodigo == 1) wReferencia[wVez][t] = wLinhas;
          else EXPECT_EQ(wLinhas, wReferencia[wVez][t]) << t;
        }
        for (const char* t : TabelasBlocoK()) {
          const auto wLinhas = Linhas(t, e.FCodigo);
          if (wCaminho == cmAgendador) continue;
          EXPECT_FALSE(wLinhas.empty()) << t;
          if (wCaminho == cmRevisao && e.FCodigo == 1) wReferenciaK[wVez][t] = wLinhas;
          else EXPECT_EQ(wLinhas, wReferenciaK[wVez][t]) << t;
        }
        ConfereLivros();
      }
    }
  }
  // Nothing of the runs stays staged.
  for (const char* t : {"TMP_OKA_EMP_TREDZ_TEMP", "TMP_OKA_EMP_TREDZC425ALIQ_TEMP", "TMP_OKA_EMP_TMOVSAI_TEMP",
                        "TMP_OKA_EMP_TMOVESTK220_TEMP", "TMP_OKA_EMP_TMOVK230_K250_TEMP"})
    EXPECT_EQ(Con().ValorSQL(std::string("SELECT COUNT(*) FROM ") + t).AsInt64Def(), 0) << t;
}

// Scheduler front ends kept alive under the same owner run one company's file after another's: each
// run stands alone, so the second company's readings (and every other row) are confirmed as the
// first company's were, and nothing stays staged; the same again, the second time of each file.
// Before, the readings' check took the cash-register machines of the first front end's session (the
// first registry of that class under the common owner) and held the next company's readings.
TEST_F(ImportacaoSpedCaminhos, ASchedulerFrontEndKeptAliveRunsEachCompanyAsANewOneWould) {
  auto f = std::make_unique<TImportacaoSped>(FDono.get(), tdSpedFiscal, false, true, false);
  const std::vector<TEmpresaCaminho>& wEmpresas = Empresas().at(cmAgendador);
  std::vector<std::unique_ptr<TImportacaoSped>> wVivas;
  std::map<std::string, std::vector<std::string>> wReferencia[2];
  for (int wVez = 0; wVez < 2; ++wVez)
    for (const TEmpresaCaminho& e : wEmpresas) {
      SCOPED_TRACE("empresa " + std::to_string(e.FCodigo) + ", execução " + std::to_string(wVez + 1));
      const std::string wArq = Grava(ArquivoCaminhos(TiraTodosSinais(e.FCNPJMascara)));
      // The first time a new front end per run, the earlier ones left alive; the second time the
      // one front end alive since the start, for both companies.
      if (wVez == 0) wVivas.push_back(std::make_unique<TImportacaoSped>(FDono.get(), tdSpedFiscal, false, true, false));
      const auto wMensagens = ExecutaAgendador(wVez == 0 ? *wVivas.back() : *f, e.FCodigo, wArq);
      if (wVez == 0) { EXPECT_TRUE(FRetidas.empty()) << ::testing::PrintToString(FRetidas); }
      FRetidas.clear();
      EXPECT_EQ(Con().ValorSQL("SELECT COUNT(*) FROM OKA_EMP_TREDZ WHERE BDCODEMP = " + std::to_string(e.FCodigo))
                    .AsInt64Def(),
                1)
          << ::testing::PrintToString(wMensagens);
      for (const char* t : {"TMP_OKA_EMP_TREDZ_TEMP", "TMP_OKA_EMP_TREDZC425ALIQ_TEMP", "TMP_OKA_EMP_TMOVSAI_TEMP"})
        EXPECT_EQ(Con().ValorSQL(std::string("SELECT COUNT(*) FROM ") + t).AsInt64Def(), 0) << t;
      for (const char* t : TabelasComparadas()) {
        const auto wLinhas = Linhas(t, e.FCodigo);
        EXPECT_FALSE(wLinhas.empty()) << t;
        if (e.FCodigo == wEmpresas.front().FCodigo) wReferencia[wVez][t] = wLinhas;
        else EXPECT_EQ(wLinhas, wReferencia[wVez][t]) << t;
      }
      ConfereLivros();
    }
}


// Scheduler runs of two companies with plans of inconsistency actions that differ (company 3: the
// cancelled notes' CFOP 5102, the default participant 45 and every cash-register value; company 6:
// participant 46 and nothing else), through one front end kept alive, one company after the other
// and back: each run takes its own company's actions, as a new front end does, and the exit without
// a participant in the file is stored with that company's default participant. Before, the front
// end kept the actions of its first run's company for every later run.
TEST_F(ImportacaoSpedCaminhos, ASchedulerFrontEndKeptAliveTakesEachCompanysInconsistencyActions) {
  SQL("INSERT INTO TTERCEIRO (BDCODTER, BDNOMETER, BDCGCTER, BDIETER, BDCODCID) VALUES (46, 'Consumidor padrao', "
      "'55.666.777/0001-10', '222', 3550308)");
  auto* wPlanos = TOKA_BASE_TACOESINCONSMGR::CreateMgr(FDono.get(), true);
  const struct {
    int FPlano, FEmpresa, FCFOP, FParticipante;
    bool FMRC;
  } cPlanos[] = {{7, 3, 5102, 45, true}, {8, 6, 0, 46, false}};
  for (const auto& p : cPlanos) {
    wPlanos->Append();
    wPlanos->FieldByName("BDCODPLANOINCONS").SetAsInteger(p.FPlano);
    wPlanos->SetDESCRICAO("Plano " + std::to_string(p.FPlano));
    if (p.FCFOP > 0) wPlanos->FieldByName("BDSAICFOPCANC").SetAsInteger(p.FCFOP);
    wPlanos->FieldByName("BDCODTERNFCE_CFE").SetAsInteger(p.FParticipante);
    if (p.FMRC) {
      wPlanos->FieldByName("BDESPECIEMRC").SetAsString("ECF");
      wPlanos->FieldByName("BDSERIEMRC").SetAsString("A");
      wPlanos->FieldByName("BDCONDPGTOMRC").SetAsInteger(0);
      wPlanos->FieldByName("BDTIPOMAQMRC").SetAsInteger(2);
      wPlanos->FieldByName("BDREDZCODTER").SetAsInteger(45);
      wPlanos->FieldByName("BDCODOBSMRC").SetAsInteger(3);
    }
    wPlanos->Post();
    SQL("UPDATE TEMPRESAS SET BDCODPLANOINCONS = " + std::to_string(p.FPlano) + " WHERE BDCODEMP = " +
        std::to_string(p.FEmpresa));
  }
  // What the front end handed the importer, as text: the plan, the cancelled notes' CFOP, the default
  // participant, the cash-register species, series, payment, machine type, participant, observation.
  auto Acoes = [](TImportacaoSped& f) {
    TDAOFactory* a = f.GetImportacaoSped()->GetAcoesInconsistenciaDAO();
    std::string s = a && !a->IsEmpty() ? a->FN("BDCODPLANOINCONS").AsString() : "none";
    for (const std::string& t : {f.edCodNat->Text(), f.edCodTerMod2->Text(), f.edCodTerNotasCanc->Text(),
                                 f.edESPECIEMRC->Text(), f.edSERIEMRC->Text(), f.cbCONDPGTOMRC->Text(),
                                 f.cbTIPOMAQMRC->Text(), f.edCODTERMRC->Text(), f.edCODOBSMRC->Text()})
      s += "|" + t;
    return s;
  };
  const std::map<int, std::string> cEsperado = {{3, "7|5102|45|45|ECF|A|0|2|45|3"}, {6, "8||46|46||||||"}};
  // The file of the company with one exit of no participant, numbered by the run.
  int wNota = 500;
  auto Arquivo = [&](const TEmpresaCaminho& e) {
    std::vector<std::string> a = ArquivoCaminhos(TiraTodosSinais(e.FCNPJMascara));
    a.pop_back();
    const auto wC990 = std::find_if(a.begin(), a.end(), [](const std::string& l) { return l.rfind("|C990|", 0) == 0; });
    a.insert(wC990, {"|C100|1|0||55|00|1|" + std::to_string(++wNota) +
                         "||05032024|05032024|100,00|0|0|0|100,00|9|0|0|0|100,00|18,00|0|0|0|0|0|0|0|",
                     "|C190|000|5102|18,00|100,00|100,00|18,00|0|0|0|0||"});
    a.push_back("|9999|" + std::to_string(a.size() + 1) + "|");
    return Grava(a);
  };
  auto Participante = [&](int prEmpresa, int prNota) {
    return Con().ValorSQL("SELECT BDCODTER FROM OKA_EMP_TMOVSAI WHERE BDNUMDOCINI = " + std::to_string(prNota) +
                          " AND BDCODEMP = " + std::to_string(prEmpresa)).AsInt64Def();
  };
  const TEmpresaCaminho wTres = Empresas().at(cmAgendador)[0], wSeis = Empresas().at(cmAgendador)[1];
  auto wViva = std::make_unique<TImportacaoSped>(FDono.get(), tdSpedFiscal, false, true, false);
  for (const TEmpresaCaminho& e : {wTres, wSeis, wTres, wSeis}) {
    SCOPED_TRACE("empresa " + std::to_string(e.FCodigo) + ", nota " + std::to_string(wNota + 1));
    // A new front end for the company, then the one kept alive, each with a note of its own.
    auto wNova = std::make_unique<TImportacaoSped>(FDono.get(), tdSpedFiscal, false, true, false);
    const auto wMensagens = ExecutaAgendador(*wNova, e.FCodigo, Arquivo(e));
    EXPECT_EQ(Acoes(*wNova), cEsperado.at(e.FCodigo));
    EXPECT_EQ(Participante(e.FCodigo, wNota), cPlanos[e.FCodigo == 3 ? 0 : 1].FParticipante)
        << ::testing::PrintToString(wMensagens);
    ExecutaAgendador(*wViva, e.FCodigo, Arquivo(e));
    EXPECT_EQ(Acoes(*wViva), cEsperado.at(e.FCodigo));
    EXPECT_EQ(Participante(e.FCodigo, wNota), cPlanos[e.FCodigo == 3 ? 0 : 1].FParticipante);
    FRetidas.clear();
    EXPECT_EQ(Con().ValorSQL("SELECT COUNT(*) FROM TMP_OKA_EMP_TMOVSAI_TEMP").AsInt64Def(), 0);
    ConfereLivros();
  }
}


// A reading whose per-CFOP line names a nature the registry lacks is kept back by the database's
// check only (an inconsistency row of the session, the reading itself unmarked): it stays staged,
// and every way in that reports what it held back reports it, each time and in each company.
// Before, the held-back list counted only marked rows and the run reported nothing held.
TEST_F(ImportacaoSpedCaminhos, AReadingHeldBackByTheDatabasesCheckIsReportedAsHeld) {
  for (TCaminho wCaminho : {cmRevisao, cmComando, cmAgendador})
    for (const TEmpresaCaminho& e : Empresas().at(wCaminho)) {
      std::vector<std::string> a = ArquivoCaminhos(TiraTodosSinais(e.FCNPJMascara));
      for (std::string& l : a)
        if (l.rfind("|C490|", 0) == 0) l = "|C490|000|5929|17,00|100,00|100,00|17,10||";
      const std::string wArq = Grava(a);
      for (int wVez = 0; wVez < 2; ++wVez) {
        SCOPED_TRACE("caminho " + std::to_string(wCaminho) + ", empresa " + std::to_string(e.FCodigo) + ", execução " +
                     std::to_string(wVez + 1));
        Executa(wCaminho, e.FCodigo, wArq);
        const std::string wEmp = std::to_string(e.FCodigo);
        EXPECT_EQ(Con().ValorSQL("SELECT COUNT(*) FROM OKA_EMP_TREDZ WHERE BDCODEMP = " + wEmp).AsInt64Def(), 0);
        EXPECT_EQ(std::count_if(FRetidas.begin(), FRetidas.end(), [](const std::string& l) {
                    return l.find("1 documento(s) inconsistente(s) mantido(s)") != std::string::npos;
                  }),
                  1)
            << ::testing::PrintToString(FRetidas);
        FRetidas.clear();
        // The rest of the file is stored.
        EXPECT_EQ(Con().ValorSQL("SELECT COUNT(*) FROM OKA_EMP_TMOVSAI WHERE BDCODEMP = " + wEmp).AsInt64Def(), 1);
        ConfereLivros();
      }
    }
}

}  // namespace ImportacaoSpedCaminhosTest_
