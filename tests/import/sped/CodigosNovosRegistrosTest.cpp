// Codes of participants, units and products new in SPED files, by every path that gives one: a
// participant, a unit and a product stored by the host's registry screens while an import's review
// is open, and two runs of one company staging new products, the later confirmed inside the first
// one's review. Files written here, run through the importer as the host runs it (attended, or by
// the scheduler and then confirmed), confirmed through the review without a screen; the same files
// again and another company.

#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/uTCADPRO_VINCDBMGR.h"
#include "core/uTERCEIROMGR.h"
#include "core/uUnidadeMedidaDBMGR.h"
#include "import/framework/uUtilImportacao_Padrao_YK_Treeview.h"
#include "import/framework/uUtilImportacao_Variantes_Treeview.h"
#include "import/nfe/uXMLImportNFe.h"
#include "import/sped/uImportacaoSpedMGR.h"
#include "platform/kvt/Inconsistencias_KVT.h"
#include "platform/kvt/PackagesUtil.h"
#include "platform/kvt/TipoImportacaoAutomatica.h"
#include "platform/kvt/dao/Conexao.h"
#include "platform/kvt/dao/UtilImportacao_Padrao_Treeview.h"
#include "platform/rtl/SysUtils.h"
#include "platform/vcl/CheckBox_Padrao_KVT.h"
#include "platform/vcl/uEditData.h"
#include "support/BancoTeste.h"
#include "support/ConferenciaLivros.h"
#include "support/OrfaosDocumentos.h"
#include "support/ChaveAcessoTeste.h"

using namespace escrita;

namespace CodigosNovosRegistrosTest_ {

const char* const cTelaSped = "TfrImportacaoSpedTreeView";
const char* const cCNPJMatriz = "12345678000195";
const char* const cCNPJOutra = "98765432000198";

std::string Linha(const std::vector<std::string>& prCampos) {
  std::string l;
  for (const std::string& c : prCampos) l += "|" + c;
  return l + "|";
}

std::string Chave(int prNumero) {
  std::string n = std::to_string(prNumero);
  return teste::ComDigitoChave("3524031234567800019555001" + std::string(9 - n.size(), '0') + n + "100000000");
}

std::string C100(const std::string& prOper, const std::string& prEmit, const std::string& prPart, int prNumero,
                 const std::string& prData, const std::string& prValor) {
  return Linha({"C100", prOper, prEmit, prPart, "55", "00", "1", std::to_string(prNumero), Chave(prNumero), prData,
                prData, prValor, "0", "0", "0", prValor, "0", "0", "0", "0", "0", "0", "0", "0", "0", "0", "0", "0",
                "0"});
}

// A product line of one unit of the item at the value, ICMS 18%.
std::string C170(const std::string& prItem, const std::string& prUnidade, const std::string& prValor,
                 const std::string& prCFOP, const std::string& prICMS) {
  std::vector<std::string> f(38);
  f[0] = "C170";
  f[1] = "1";
  f[2] = prItem;
  f[3] = "ITEM";
  f[4] = "1";
  f[5] = prUnidade;
  f[6] = prValor;
  f[7] = "0";
  f[8] = "0";
  f[9] = "000";
  f[10] = prCFOP;
  f[12] = prValor;
  f[13] = "18,00";
  f[14] = prICMS;
  return Linha(f);
}

std::string C190(const std::string& prCFOP, const std::string& prValor, const std::string& prICMS) {
  return Linha({"C190", "000", prCFOP, "18,00", prValor, prValor, prICMS, "0", "0", "0", "0", ""});
}

// What a file brings new to the registries: a participant, a unit and a product (its code in the
// file and its description), and the number of its documents.
struct TNovos {
  std::string FNome, FCNPJ, FMascara;
  std::string FUnidade;
  std::string FItem, FProduto;
  int FNumero;
};

// A file of March 2024 of a company: the new participant, unit and product, an entry from the
// participant (number) and an exit to it (number + 5), each with one line of the product in the unit.
std::vector<std::string> Arquivo(const std::string& prCNPJEmp, const TNovos& n) {
  return {"|0000|017|0|01032024|31032024|EMPRESA TESTE|" + prCNPJEmp + "||SP|123|3550308||A|1|",
          "|0001|0|",
          "|0150|N1|" + n.FNome + "|1058|" + n.FCNPJ + "||123|3550308||RUA NOVA|9||CENTRO|",
          "|0190|" + n.FUnidade + "|UNIDADE " + n.FUnidade + "|",
          "|0200|" + n.FItem + "|" + n.FProduto + "|||" + n.FUnidade + "|00|22030000|||||",
          "|0990|6|",
          "|C001|0|",
          C100("0", "1", "N1", n.FNumero, "05032024", "100,00"),
          C170(n.FItem, n.FUnidade, "100,00", "1102", "18,00"),
          C190("1102", "100,00", "18,00"),
          C100("1", "0", "N1", n.FNumero + 5, "07032024", "40,00"),
          C170(n.FItem, n.FUnidade, "40,00", "5102", "7,20"),
          C190("5102", "40,00", "7,20"),
          "|C990|8|",
          "|9999|15|"};
}

class CodigosNovosRegistros : public ::testing::Test {
protected:
  teste::TBancoTeste FBanco;
  std::unique_ptr<TComponent> FDono = std::make_unique<TComponent>(nullptr);
  std::vector<std::string> FArquivos;
  std::vector<std::unique_ptr<TCheckBox_Padrao_KVT>> FCaixas;
  std::vector<std::string> FRetidas;

  TConexaoBanco& Con() { return FBanco.Conexao(); }
  void SQL(const std::string& s) { Con().ExecSQL(s); }

  void SetUp() override {
    SQL("INSERT INTO TCIDADE (BDCODCID, BDNOMCID, BDCODUF, BDCODIBGE) VALUES (3550308, 'São Paulo', 26, 3550308)");
    SQL("INSERT INTO TEMPRESAS (BDCODEMP, BDNOMEMP, BDCODCID, BDCODUF, BDCNPJEMP) VALUES (1, 'Matriz', 3550308, 26, "
        "'12.345.678/0001-95')");
    SQL("INSERT INTO TEMPRESAS (BDCODEMP, BDNOMEMP, BDCODCID, BDCODUF, BDCNPJEMP) VALUES (4, 'Outra', 3550308, 26, "
        "'98.765.432/0001-98')");
    // The registries hold rows already: the new codes go above them.
    SQL("INSERT INTO TTERCEIRO (BDCODTER, BDNOMETER, BDCGCTER, BDIETER, BDCODCID) VALUES (45, 'Fornecedor "
        "cadastrado', '11.222.333/0001-81', '111', 3550308)");
    SQL("INSERT INTO TUNIDADEMEDIDA (BDCODUNIMED, BDAPEUNIMED, BDDESCUNIMED) VALUES (12, 'KG', 'QUILO')");
    SQL("INSERT INTO TCADPRO_VINC (BDCODEMP, BDCODPROD, BDDESCPROD, BDCODSAIDA) VALUES (1, '30', 'PRODUTO GUARDADO', "
        "'G1')");
    for (int n : {1102000, 5102000})
      if (Con().ValorSQL("SELECT COUNT(*) FROM OKA_BASE_TNATOP WHERE BDCODNAT = " + std::to_string(n)).AsInteger() == 0)
        SQL("INSERT INTO OKA_BASE_TNATOP (BDCODNAT, BDCLASSIFICACAO) VALUES (" + std::to_string(n) + ", '" +
            std::to_string(n / 1000) + "')");
    // Product lines are kept for both sides.
    for (int e : {1, 4})
      SQL("INSERT INTO OKA_EMP_TPARLANCAMENTOS (BDCODEMP, BDREFERENCIA, BDLANPROENT, BDLANPROSAI) VALUES (" +
          std::to_string(e) + ", 202401, 'TRUE', 'TRUE')");
  }
  void TearDown() override {
    TPackagesUtil::RemoveTela(cTelaSped);
    for (const std::string& a : FArquivos) std::filesystem::remove(a);
  }

  // The reviews confirm headless; the first one opened while prFeita is false runs prDentro (the
  // host storing rows, or another run confirmed) before confirming.
  void DentroDaRevisao(bool& prFeita, std::function<void()> prDentro) {
    const TManipuladorTela wConfirma = ManipuladorConfirmacaoSemTela("TUtilImportacao_Sped_Treeview", &FRetidas);
    TPackagesUtil::RegistraTela(cTelaSped, [&prFeita, prDentro, wConfirma](const TPedidoTela& p) {
      if (!prFeita) {
        prFeita = true;
        prDentro();
      }
      wConfirma(p);
    });
  }

  std::string Grava(const std::vector<std::string>& prLinhas) {
    const std::string wNome =
        (std::filesystem::temp_directory_path() /
         ("sped-codigos-" + std::to_string(::getpid()) + "-" + std::to_string(FArquivos.size()) + ".txt"))
            .string();
    std::ofstream o(wNome, std::ios::binary);
    for (const std::string& l : prLinhas) o << l << "\r\n";
    FArquivos.push_back(wNome);
    return wNome;
  }

  // A run of March 2024 with every option on, as its host runs it. Attended: the keys checked
  // first, then the file, whose review confirms. Unattended (the scheduler): the run completes its
  // own session and the review utility it hands confirms it afterwards; prAntesDaRevisao runs
  // between the two.
  void Executa(int prEmpresa, const std::string& prArquivo, bool prAssistida,
               const std::function<void()>& prAntesDaRevisao = {}) {
    auto w = std::make_unique<TImportacaoSpedMGR>(FDono.get());
    w->Inicializa();
    w->SetEmpresa(prEmpresa);
    w->SetDataIni(EncodeDate(2024, 3, 1));
    w->SetDataFim(EncodeDate(2024, 3, 31));
    w->SetArquivo(prArquivo);
#define ESCRITA_LIGA_CODIGOS(Campo, Setter)                             \
  {                                                                     \
    FCaixas.push_back(std::make_unique<TCheckBox_Padrao_KVT>(nullptr)); \
    FCaixas.back()->SetChecked(true);                                   \
    w->Setter(FCaixas.back().get());                                    \
  }
    ESCRITA_OPCOES_SPED(ESCRITA_LIGA_CODIGOS)
#undef ESCRITA_LIGA_CODIGOS
    w->SetInconsistenciaKVT(new TInconsistencias_KVT(w.get()));
    if (prAssistida) {
      w->SetVerificaNotasLancadas(true);
      w->Execute();
      w->SetVerificaNotasLancadas(false);
      w->Execute();
      return;
    }
    w->setTipoImportacaoAutomatica(tiaTrovo);
    w->Execute();
    if (prAntesDaRevisao) prAntesDaRevisao();
    std::unique_ptr<TUtilImportacao_Padrao_Treeview> u(w->GetUtilImportacao());
    u->SetCodEmp(prEmpresa);
    u->SetInconsistencias(w->GetInconsistenciasKVT());
    u->SetSemTela(true);
    u->ExecutaImportacao();
    for (const auto& l : u->GetLinhasRetidas()) FRetidas.push_back(l);
  }

  std::vector<std::string> Linhas(const std::string& prSQL) {
    std::vector<std::string> r;
    for (const auto& l : Con().ConsultaSQL(prSQL)) {
      std::string s;
      for (size_t i = 0; i < l.size(); ++i)
        s += (i ? "|" : "") + (l[i].IsNull() ? std::string("null") : l[i].AsStringDef());
      r.push_back(s);
    }
    return r;
  }

  // Each document of the file (E: the entry, S: the exit) names the file's participant, and its
  // product line the file's product and the file's unit: participant document and name, product
  // description, unit of the line's code. (A scheduler run without a movement kind imports the
  // exits only.)
  void ConfereDocumentos(int prEmpresa, const TNovos& n, bool prEntradas) {
    const std::string e = std::to_string(prEmpresa), d = std::to_string(n.FNumero);
    std::vector<std::string> wEsperados = {"S|" + n.FMascara + "|" + n.FNome + "|" + n.FProduto};
    if (prEntradas) wEsperados.insert(wEsperados.begin(), "E|" + n.FMascara + "|" + n.FNome + "|" + n.FProduto);
    EXPECT_EQ(Linhas("SELECT 'E', T.BDCGCTER, T.BDNOMETER, C.BDDESCPROD FROM OKA_EMP_TMOVENT H JOIN TTERCEIRO T ON "
                     "T.BDCODTER = H.BDCODTER LEFT JOIN OKA_EMP_TMOVPROENT P ON P.BDCODEMP = H.BDCODEMP AND "
                     "P.BDCHAVE = H.BDCHAVE LEFT JOIN TCADPRO_VINC C ON C.BDCODEMP = P.BDCODEMP AND C.BDCODPROD = "
                     "P.BDCODPROD WHERE H.BDCODEMP = " + e + " AND H.BDNUMDOCINI = " + d +
                     " UNION ALL SELECT 'S', T.BDCGCTER, T.BDNOMETER, C.BDDESCPROD FROM OKA_EMP_TMOVSAI H JOIN "
                     "TTERCEIRO T ON T.BDCODTER = H.BDCODTER LEFT JOIN OKA_EMP_TMOVPROSAI P ON P.BDCODEMP = "
                     "H.BDCODEMP AND P.BDCHAVE = H.BDCHAVE LEFT JOIN TCADPRO_VINC C ON C.BDCODEMP = P.BDCODEMP AND "
                     "C.BDCODPROD = P.BDCODPROD WHERE H.BDCODEMP = " + e + " AND H.BDNUMDOCINI = " +
                     std::to_string(n.FNumero + 5) + " ORDER BY 1"),
              wEsperados)
        << prEmpresa;
    EXPECT_EQ(Linhas("SELECT UPPER(O.BDAPEUNIMED), COALESCE(U.BDAPEUNIMED, 'sem unidade') FROM "
                     "OKA_EMP_TMOVPROSAIIMPORI O JOIN OKA_EMP_TMOVSAI H ON H.BDCODEMP = O.BDCODEMP AND H.BDCHAVE = "
                     "O.BDCHAVE LEFT JOIN TUNIDADEMEDIDA U ON U.BDCODUNIMED = O.BDCODUNIMED WHERE O.BDCODEMP = " +
                     e + " AND H.BDNUMDOCINI = " + std::to_string(n.FNumero + 5)),
              (std::vector<std::string>{n.FUnidade + "|" + n.FUnidade}))
        << prEmpresa;
    // The file's participant, unit and product once each (the product in the company's registry).
    EXPECT_EQ(Linhas("SELECT COUNT(*) FROM TTERCEIRO WHERE BDCGCTER = '" + n.FMascara + "' UNION ALL SELECT COUNT(*) "
                     "FROM TUNIDADEMEDIDA WHERE BDAPEUNIMED = '" + n.FUnidade + "' UNION ALL SELECT COUNT(*) FROM "
                     "TCADPRO_VINC WHERE BDCODEMP = " + e + " AND BDDESCPROD = '" + n.FProduto + "'"),
              (std::vector<std::string>{"1", "1", "1"}))
        << prEmpresa;
  }

  void ConfereLivros() {
    EXPECT_TRUE(teste::LivrosConferem(Con()));
    EXPECT_TRUE(teste::VinculosTemDono(Con()));
    const auto o = teste::OrfaosDocumentos(Con());
    EXPECT_TRUE(o.empty()) << teste::DescreveOrfaos(o);
    // No registry row is left staged.
    for (const char* t : {"TTERCEIRO", "TUNIDADEMEDIDA", "TCADPRO_VINC"}) {
      const std::string wSessao = TDAOFactory::NomeTabelaSessao(t);
      if (Con().ExisteTabela(wSessao)) { EXPECT_EQ(Linhas("SELECT BDSESSAO FROM " + wSessao), std::vector<std::string>{}) << t; }
    }
  }
};

// What the host's registry screens store: a participant, a unit and a product link of a company,
// each under the code its registry manager gives.
struct TCadastroHost {
  int FParticipante = 0, FUnidade = 0, FProduto = 0;
};

TCadastroHost CadastraNoHost(int prEmpresa, const std::string& prSufixo) {
  TComponent wTela(nullptr);
  TCadastroHost c;
  TTERCEIROMGR* t = TTERCEIROMGR::CreateMgr(&wTela, true);
  t->CommandText("SELECT * FROM TTERCEIRO WHERE 1 = 0");
  c.FParticipante = t->GetCodigoNovo();
  t->Append();
  t->SetCODTER(c.FParticipante);
  t->SetNOMETER("CADASTRADO NA TELA " + prSufixo);
  t->Post();
  t->CommitRetanning();
  TUnidadeMedidaMGR* u = TUnidadeMedidaMGR::CreateMgr(&wTela, true);
  u->CommandText("SELECT * FROM TUNIDADEMEDIDA WHERE 1 = 0");
  c.FUnidade = u->GetCodigoNovo();
  u->Append();
  u->SetCODUNIMED(c.FUnidade);
  u->SetAPEUNIMED("T" + prSufixo);
  u->Post();
  u->CommitRetanning();
  TCADPRO_VINCMGR* p = TCADPRO_VINCMGR::CreateMgr(&wTela, true);
  p->CommandText("SELECT * FROM TCADPRO_VINC WHERE 1 = 0");
  c.FProduto = p->GetCodigoNovo();
  p->Append();
  p->SetCODEMP(prEmpresa);
  p->SetCODPROD(std::to_string(c.FProduto));
  p->FieldByName("BDDESCPROD").SetAsString("PRODUTO DA TELA " + prSufixo);
  p->Post();
  p->CommitRetanning();
  return c;
}

}  // namespace CodigosNovosRegistrosTest_

using namespace CodigosNovosRegistrosTest_;

// While an import's review is open (its new participant, unit and product staged under their
// codes), the host's screens store a participant, a unit and a product of the same company: the
// review then confirms whole, each row keeps a code of its own and the documents name the file's.
TEST_F(CodigosNovosRegistros, RowsStoredByTheRegistryScreensWhileAReviewIsOpenKeepCodesOfTheirOwn) {
  struct TRodada {
    const char* FNome;
    int FEmpresa;
    bool FAssistida;
    TNovos FNovos;
  };
  const TNovos wPrimeiro{"NOVO DO ARQUIVO", "22333444000424", "22.333.444/0004-24", "UNA", "NA", "PRODUTO DO ARQUIVO", 70};
  const std::vector<TRodada> wRodadas = {
      {"first run", 1, true, wPrimeiro},
      {"the same file again", 1, true, wPrimeiro},
      {"another company, unattended", 4, false,
       {"NOVO DA OUTRA", "33444555000424", "33.444.555/0004-24", "UNB", "NB", "PRODUTO DA OUTRA", 80}}};
  const TRodada* wAtual = nullptr;
  int wVez = 0;
  std::vector<TCadastroHost> wHost;
  bool wFeito = false;
  auto wCadastra = [&] { wHost.push_back(CadastraNoHost(wAtual->FEmpresa, std::to_string(++wVez))); };
  DentroDaRevisao(wFeito, wCadastra);
  for (const TRodada& r : wRodadas) {
    SCOPED_TRACE(r.FNome);
    wAtual = &r;
    wFeito = false;
    // (The scheduler's run stages its session whole before its review opens: the host stores its
    // rows in between.)
    Executa(r.FEmpresa, Grava(Arquivo(r.FEmpresa == 1 ? cCNPJMatriz : cCNPJOutra, r.FNovos)), r.FAssistida, [&] {
      wFeito = true;
      wCadastra();
    });
    EXPECT_TRUE(wFeito);
    EXPECT_TRUE(FRetidas.empty()) << ::testing::PrintToString(FRetidas);
    FRetidas.clear();
    ConfereDocumentos(r.FEmpresa, r.FNovos, r.FAssistida);
    // Every row the host stored is there under its code, as stored.
    for (size_t i = 0; i < wHost.size(); ++i) {
      const std::string s = std::to_string(i + 1);
      EXPECT_EQ(Linhas("SELECT BDNOMETER FROM TTERCEIRO WHERE BDCODTER = " + std::to_string(wHost[i].FParticipante) +
                       " UNION ALL SELECT BDAPEUNIMED FROM TUNIDADEMEDIDA WHERE BDCODUNIMED = " +
                       std::to_string(wHost[i].FUnidade) + " UNION ALL SELECT BDDESCPROD FROM TCADPRO_VINC WHERE "
                       "BDCODPROD = '" + std::to_string(wHost[i].FProduto) + "'"),
                (std::vector<std::string>{"CADASTRADO NA TELA " + s, "T" + s, "PRODUTO DA TELA " + s}))
          << i;
    }
    // The registries' rows stored before keep their codes; the new codes lie above them.
    EXPECT_EQ(Linhas("SELECT BDNOMETER FROM TTERCEIRO WHERE BDCODTER = 45 UNION ALL SELECT BDAPEUNIMED FROM "
                     "TUNIDADEMEDIDA WHERE BDCODUNIMED = 12 UNION ALL SELECT BDDESCPROD FROM TCADPRO_VINC WHERE "
                     "BDCODEMP = 1 AND BDCODPROD = '30'"),
              (std::vector<std::string>{"Fornecedor cadastrado", "KG", "PRODUTO GUARDADO"}));
    EXPECT_GT(wHost.back().FParticipante, 45);
    EXPECT_GT(wHost.back().FUnidade, 12);
    EXPECT_GT(wHost.back().FProduto, 30);
    ConfereLivros();
  }
}

// Two runs of one company, each staging a product new to the company's registry (and a participant
// and a unit), the second confirmed while the first one's review is open: both confirm whole, each
// product under a code of its own. Then the same files again, and two runs of another company.
TEST_F(CodigosNovosRegistros, ProductsNewInTwoRunsOfOneCompanyConfirmedOneInsideTheOtherKeepCodesOfTheirOwn) {
  struct TRodada {
    const char* FNome;
    int FEmpresa;
    TNovos FPrimeira, FSegunda;
    bool FSegundaAssistida;
  };
  const TNovos wA{"NOVO DA PRIMEIRA", "22333444000424", "22.333.444/0004-24", "UPA", "PA", "PRODUTO DA PRIMEIRA", 70};
  const TNovos wB{"NOVO DA SEGUNDA", "33444555000424", "33.444.555/0004-24", "UPB", "PB", "PRODUTO DA SEGUNDA", 80};
  const std::vector<TRodada> wRodadas = {
      {"first runs, the second attended", 1, wA, wB, true},
      {"the same files again", 1, wA, wB, true},
      {"another company, the second unattended", 4,
       {"MAIS UM DA PRIMEIRA", "44555666000343", "44.555.666/0003-43", "UPC", "PC", "OUTRO DA PRIMEIRA", 90},
       {"MAIS UM DA SEGUNDA", "55666777000505", "55.666.777/0005-05", "UPD", "PD", "OUTRO DA SEGUNDA", 100}, false}};
  const TRodada* wAtual = nullptr;
  bool wFeita = false;
  DentroDaRevisao(wFeita, [&] {
    const std::string wCNPJ = wAtual->FEmpresa == 1 ? cCNPJMatriz : cCNPJOutra;
    Executa(wAtual->FEmpresa, Grava(Arquivo(wCNPJ, wAtual->FSegunda)), wAtual->FSegundaAssistida);
  });
  for (const TRodada& r : wRodadas) {
    SCOPED_TRACE(r.FNome);
    wAtual = &r;
    wFeita = false;
    Executa(r.FEmpresa, Grava(Arquivo(r.FEmpresa == 1 ? cCNPJMatriz : cCNPJOutra, r.FPrimeira)), true);
    EXPECT_TRUE(wFeita);
    EXPECT_TRUE(FRetidas.empty()) << ::testing::PrintToString(FRetidas);
    FRetidas.clear();
    ConfereDocumentos(r.FEmpresa, r.FPrimeira, true);
    ConfereDocumentos(r.FEmpresa, r.FSegunda, r.FSegundaAssistida);
    // The two products of the company under two codes, each the code the file's item names.
    EXPECT_EQ(Linhas("SELECT BDCODSAIDA, COUNT(DISTINCT BDCODPROD) FROM TCADPRO_VINC WHERE BDCODEMP = " +
                     std::to_string(r.FEmpresa) + " AND BDCODSAIDA IN ('" + r.FPrimeira.FItem + "', '" +
                     r.FSegunda.FItem + "') GROUP BY 1 ORDER BY 1"),
              (std::vector<std::string>{r.FPrimeira.FItem + "|1", r.FSegunda.FItem + "|1"}));
    ConfereLivros();
  }
  // One numbering for every company: no code names two products.
  EXPECT_EQ(Linhas("SELECT BDCODPROD FROM TCADPRO_VINC GROUP BY BDCODPROD HAVING COUNT(*) > 1"),
            std::vector<std::string>{});
}

// ---- NF-e ------------------------------------------------------------------------------------------

namespace CodigosNovosRegistrosTest_ {

const char* const cEmpresaNFe = "11222333000181";  // company 1
const char* const cOutraNFe = "44555666000262";    // company 2

std::string ChaveNFe(const std::string& prEmit, int prNumero) {
  char n[16];
  snprintf(n, sizeof n, "%09d", prNumero);
  std::string k = "352403" + prEmit + "55" + "001" + n + "1" + "12345678";
  int s = 0, p = 2;
  for (int i = static_cast<int>(k.size()) - 1; i >= 0; --i) {
    s += (k[static_cast<size_t>(i)] - '0') * p;
    p = p == 9 ? 2 : p + 1;
  }
  const int r = s % 11;
  return k + std::to_string(r < 2 ? 0 : 11 - r);
}

// A supplier's note to the company (an entry): the supplier of the novelties' CNPJ and name, one
// line of their product (item code, description) in their unit.
std::string NotaNFe(const std::string& prDest, const TNovos& n) {
  const std::string k = ChaveNFe(n.FCNPJ, n.FNumero);
  auto parte = [&](const char* tag, const char* end, const std::string& doc, const std::string& nome) {
    return std::string("<") + tag + "><CNPJ>" + doc + "</CNPJ><xNome>" + nome + "</xNome><" + end +
           "><xLgr>Rua A</xLgr><nro>1</nro><xBairro>Centro</xBairro><cMun>3550308</cMun><xMun>São Paulo</xMun>"
           "<UF>SP</UF><CEP>01001000</CEP><cPais>1058</cPais></" + end + "><IE>123</IE></" + tag + ">";
  };
  return "<?xml version=\"1.0\" encoding=\"UTF-8\"?><nfeProc xmlns=\"http://www.portalfiscal.inf.br/nfe\"><NFe>"
         "<infNFe Id=\"NFe" + k + "\" versao=\"4.00\"><ide><cUF>35</cUF><natOp>Venda</natOp><mod>55</mod>"
         "<serie>1</serie><nNF>" + std::to_string(n.FNumero) + "</nNF><dhEmi>2024-03-05T10:00:00-03:00</dhEmi>"
         "<tpNF>1</tpNF><idDest>1</idDest><finNFe>1</finNFe><indFinal>0</indFinal></ide>" +
         parte("emit", "enderEmit", n.FCNPJ, n.FNome) + parte("dest", "enderDest", prDest, "Empresa") +
         "<det nItem=\"1\"><prod><cProd>" + n.FItem + "</cProd><xProd>" + n.FProduto + "</xProd><NCM>22021000</NCM>"
         "<CFOP>5102</CFOP><uCom>" + n.FUnidade + "</uCom><qCom>1</qCom><vProd>100.00</vProd></prod><imposto><ICMS>"
         "<ICMS00><orig>0</orig><CST>00</CST><vBC>100.00</vBC><pICMS>18.00</pICMS><vICMS>18.00</vICMS></ICMS00>"
         "</ICMS></imposto></det><total><ICMSTot><vNF>100.00</vNF></ICMSTot></total></infNFe></NFe><protNFe>"
         "<infProt><chNFe>" + k + "</chNFe><dhRecbto>2024-03-05T11:00:00-03:00</dhRecbto><cStat>100</cStat>"
         "</infProt></protNFe></nfeProc>";
}

class CodigosNovosRegistrosNFe : public ::testing::Test {
protected:
  teste::TBancoTeste FBanco;
  std::unique_ptr<TComponent> FDono = std::make_unique<TComponent>(nullptr);
  std::filesystem::path FPasta;
  int FArquivo = 0;

  TConexaoBanco& Con() { return FBanco.Conexao(); }
  void SQL(const std::string& s) { Con().ExecSQL(s); }

  void SetUp() override {
    char wModelo[] = "/tmp/nfecodigosXXXXXX";
    FPasta = mkdtemp(wModelo);
    TPackagesUtil::RemoveTodasTelas();
    SQL("INSERT INTO TCIDADE (BDCODCID, BDNOMCID, BDCODUF, BDCODIBGE) VALUES (3550308, 'São Paulo', 26, 3550308)");
    SQL(std::string("INSERT INTO TEMPRESAS (BDCODEMP, BDNOMEMP, BDCNPJEMP, BDCODCID, BDCODUF) VALUES (1, 'Empresa', '") +
        cEmpresaNFe + "', 3550308, 26)");
    SQL(std::string("INSERT INTO TEMPRESAS (BDCODEMP, BDNOMEMP, BDCNPJEMP, BDCODCID, BDCODUF) VALUES (2, 'Outra', '") +
        cOutraNFe + "', 3550308, 26)");
    SQL("UPDATE OR INSERT INTO OKA_BASE_TTABMODELOLAN (BDMODELO, BDMODELOSTR) VALUES (55, '55')");
    SQL("UPDATE OR INSERT INTO OKA_BASE_TVINCMODESP (BDMODELO, BDESPECIE) VALUES (55, 'NFE')");
    for (int e : {1, 2})
      SQL("INSERT INTO OKA_EMP_TPARLANCAMENTOS (BDCODEMP, BDREFERENCIA, BDLANPROENT, BDLANPROSAI) VALUES (" +
          std::to_string(e) + ", 202401, 'TRUE', 'TRUE')");
    SQL("INSERT INTO TTERCEIRO (BDCODTER, BDNOMETER, BDCGCTER, BDIETER, BDCODCID) VALUES (45, 'Fornecedor "
        "cadastrado', '11.111.111/0001-91', '111', 3550308)");
    SQL("INSERT INTO TUNIDADEMEDIDA (BDCODUNIMED, BDAPEUNIMED, BDDESCUNIMED) VALUES (12, 'KG', 'QUILO')");
    SQL("INSERT INTO TCADPRO_VINC (BDCODEMP, BDCODPROD, BDDESCPROD, BDCODSAIDA) VALUES (1, '30', 'PRODUTO GUARDADO', "
        "'G1')");
  }
  void TearDown() override {
    TPackagesUtil::RemoveTodasTelas();
    std::filesystem::remove_all(FPasta);
  }

  // The importer of the company for March 2024 over the note stages it; prNaRevisao runs while its
  // review is open; the review utility then confirms it without a screen.
  void Importa(int prEmp, const std::string& prNota, const std::function<void()>& prNaRevisao) {
    const auto p = FPasta / ("n" + std::to_string(++FArquivo) + ".xml");
    std::ofstream(p, std::ios::binary) << prNota;
    auto* i = new TXMLImportNFe(FDono.get());
    i->SetEmpresa(prEmp);
    i->FEditDataIni->SetData(EncodeDate(2024, 3, 1));
    i->FEditDataFin->SetData(EncodeDate(2024, 3, 31));
    i->SetListaArquivos({{p.string(), 0, nullptr}});
    i->IniciaProcesso();
    prNaRevisao();
    auto* u = new TUtilImportacao_NFe_Treeview(FDono.get());
    u->SetListaDAO(i->PreencheListaDao());
    u->SetCodEmp(prEmp);
    u->SetSemTela(true);
    EXPECT_TRUE(u->ExecutaImportacao());
  }

  std::vector<std::string> Linhas(const std::string& prSQL) {
    std::vector<std::string> r;
    for (const auto& l : Con().ConsultaSQL(prSQL)) {
      std::string s;
      for (size_t i = 0; i < l.size(); ++i)
        s += (i ? "|" : "") + (l[i].IsNull() ? std::string("null") : l[i].AsStringDef());
      r.push_back(s);
    }
    return r;
  }

  void ConfereLivros() {
    EXPECT_TRUE(teste::LivrosConferem(Con()));
    EXPECT_TRUE(teste::VinculosTemDono(Con()));
    const auto o = teste::OrfaosDocumentos(Con());
    EXPECT_TRUE(o.empty()) << teste::DescreveOrfaos(o);
  }
};

}  // namespace CodigosNovosRegistrosTest_

// An NF-e entry from a supplier new to the registry, of a product and in a unit new to it, staged;
// while its review is open the host's screens store a participant, a unit and a product: the
// confirmation stores the note whole, naming the file's supplier, product and unit, and every row the
// host stored keeps its code. The same note again, then another company's note.
TEST_F(CodigosNovosRegistrosNFe, RowsStoredByTheRegistryScreensWhileAnNFeReviewIsOpenKeepCodesOfTheirOwn) {
  struct TRodada {
    const char* FNome;
    int FEmpresa;
    TNovos FNovos;
  };
  const TNovos wPrimeira{"FORNECEDOR NOVO", "12345678000195", "12.345.678/0001-95", "CXA", "NA", "PRODUTO DA NOTA",
                         960};
  const std::vector<TRodada> wRodadas = {
      {"first run", 1, wPrimeira},
      {"the same note again", 1, wPrimeira},
      {"another company", 2,
       {"OUTRO FORNECEDOR", "22333444000424", "22.333.444/0004-24", "CXB", "NB", "PRODUTO DA OUTRA NOTA", 961}}};
  std::vector<TCadastroHost> wHost;
  for (const TRodada& r : wRodadas) {
    SCOPED_TRACE(r.FNome);
    const TNovos& n = r.FNovos;
    Importa(r.FEmpresa, NotaNFe(r.FEmpresa == 1 ? cEmpresaNFe : cOutraNFe, n),
            [&] { wHost.push_back(CadastraNoHost(r.FEmpresa, std::to_string(wHost.size() + 1))); });
    const std::string e = std::to_string(r.FEmpresa);
    // The note once, from the file's supplier, its line of the file's product in the file's unit.
    EXPECT_EQ(Linhas("SELECT H.BDNUMDOCINI, T.BDCGCTER, T.BDNOMETER, C.BDCODSAIDA, C.BDDESCPROD, U.BDAPEUNIMED FROM "
                     "OKA_EMP_TMOVENT H JOIN TTERCEIRO T ON T.BDCODTER = H.BDCODTER JOIN OKA_EMP_TMOVPROENT P ON "
                     "P.BDCODEMP = H.BDCODEMP AND P.BDCHAVE = H.BDCHAVE LEFT JOIN TCADPRO_VINC C ON C.BDCODEMP = "
                     "P.BDCODEMP AND C.BDCODPROD = P.BDCODPROD LEFT JOIN OKA_EMP_TMOVPROENTIMPORI O ON O.BDCODEMP = "
                     "P.BDCODEMP AND O.BDCHAVE = P.BDCHAVE AND O.BDORDEM = P.BDORDEM AND O.BDORDEMHIST = P.BDORDEMPRO "
                     "LEFT JOIN TUNIDADEMEDIDA U ON U.BDCODUNIMED = O.BDCODUNIMED WHERE H.BDCODEMP = " + e),
              (std::vector<std::string>{std::to_string(n.FNumero) + "|" + n.FMascara + "|" + n.FNome + "|" + n.FItem +
                                        "|" + n.FProduto + "|" + n.FUnidade}));
    EXPECT_EQ(Linhas("SELECT COUNT(*) FROM TTERCEIRO WHERE BDCGCTER = '" + n.FMascara + "' UNION ALL SELECT COUNT(*) "
                     "FROM TUNIDADEMEDIDA WHERE BDAPEUNIMED = '" + n.FUnidade + "' UNION ALL SELECT COUNT(*) FROM "
                     "TCADPRO_VINC WHERE BDCODEMP = " + e + " AND BDCODSAIDA = '" + n.FItem + "'"),
              (std::vector<std::string>{"1", "1", "1"}));
    for (size_t i = 0; i < wHost.size(); ++i) {
      const std::string s = std::to_string(i + 1);
      EXPECT_EQ(Linhas("SELECT BDNOMETER FROM TTERCEIRO WHERE BDCODTER = " + std::to_string(wHost[i].FParticipante) +
                       " UNION ALL SELECT BDAPEUNIMED FROM TUNIDADEMEDIDA WHERE BDCODUNIMED = " +
                       std::to_string(wHost[i].FUnidade) + " UNION ALL SELECT BDDESCPROD FROM TCADPRO_VINC WHERE "
                       "BDCODPROD = '" + std::to_string(wHost[i].FProduto) + "'"),
                (std::vector<std::string>{"CADASTRADO NA TELA " + s, "T" + s, "PRODUTO DA TELA " + s}))
          << i;
    }
    ConfereLivros();
  }
}

// The registry managers' new codes lie above every stored code, rows brought in by other means
// included (a product's code above the numeric links of every company and the shared products, text
// codes of links aside), pass over a code the manager holds unsaved, and never repeat.
TEST_F(CodigosNovosRegistros, NewCodesOfTheRegistriesLieAboveEveryStoredCodeAndPassOverTheHeldOnes) {
  TComponent wTela(nullptr);
  auto* t = TTERCEIROMGR::CreateMgr(&wTela, true);
  auto* u = TUnidadeMedidaMGR::CreateMgr(&wTela, true);
  auto* p = TCADPRO_VINCMGR::CreateMgr(&wTela, true);
  t->CommandText("SELECT * FROM TTERCEIRO WHERE 1 = 0");
  u->CommandText("SELECT * FROM TUNIDADEMEDIDA WHERE 1 = 0");
  p->CommandText("SELECT * FROM TCADPRO_VINC WHERE 1 = 0");
  EXPECT_GT(t->GetCodigoNovo(), 45);
  EXPECT_GT(u->GetCodigoNovo(), 12);
  EXPECT_GT(p->GetCodigoNovo(), 30);
  // Rows stored meanwhile by other means, above the sequences.
  SQL("INSERT INTO TTERCEIRO (BDCODTER, BDNOMETER) VALUES (900, 'Trazido')");
  SQL("INSERT INTO TUNIDADEMEDIDA (BDCODUNIMED, BDAPEUNIMED) VALUES (700, 'TR')");
  SQL("INSERT INTO TCADPRO_VINC (BDCODEMP, BDCODPROD, BDDESCPROD) VALUES (2, '800', 'TRAZIDO DA OUTRA')");
  SQL("INSERT INTO TCADPRO_VINC (BDCODEMP, BDCODPROD, BDDESCPROD) VALUES (1, 'X99999', 'CODIGO DE TEXTO')");
  EXPECT_EQ(t->GetCodigoNovo(), 901);
  EXPECT_EQ(u->GetCodigoNovo(), 701);
  EXPECT_EQ(p->GetCodigoNovo(), 801);
  SQL("INSERT INTO TCADPRO (BDCODPROD) VALUES (850)");
  EXPECT_EQ(p->GetCodigoNovo(), 851);
  // A code the screen holds unsaved is passed over.
  auto wProximo = [&](const char* prSequencia) {
    return static_cast<int>(Con().ValorSQL(std::string("SELECT GEN_ID(") + prSequencia + ", 0) + 1 FROM RDB$DATABASE")
                                .AsInt64Def());
  };
  const int wTer = wProximo("GEN_CHAVE_TERCEIRO");
  t->Append();
  t->SetCODTER(wTer);
  t->Post();
  const int wUni = wProximo("GEN_CHAVE_UNIDADEMEDIDA");
  u->Append();
  u->SetCODUNIMED(wUni);
  u->Post();
  const int wPro = wProximo("GEN_CHAVE_PRODUTO");
  p->Append();
  p->SetCODEMP(1);
  p->SetCODPROD(std::to_string(wPro));
  p->Post();
  EXPECT_EQ(t->GetCodigoNovo(), wTer + 1);
  EXPECT_EQ(u->GetCodigoNovo(), wUni + 1);
  EXPECT_EQ(p->GetCodigoNovo(), wPro + 1);
}
