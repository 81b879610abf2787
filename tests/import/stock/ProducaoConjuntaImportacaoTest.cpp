// Joint production (K290 to K302) read from SPED files by the importer through its handlers and
// records, on copies of the template database: the session keys and orders, the values written and
// left out, the server's links and checks, the confirmation through the review run (a family with a
// finding stays staged, the others are written with the server's keys), a second import and another
// company, a failed confirmation that leaves everything as it was, and the managers' queries.

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "import/framework/uUtilImportacao_Padrao_YK_Treeview.h"
#include "import/sped/uImportacaoSpedMGR.h"
#include "import/sped/uImportacaoSpedProducaoConjunta.h"
#include "import/stock/uImportacaoProducaoConjunta.h"
#include "import/stock/uProducaoConjuntaDBMGR.h"
#include "platform/enlace/servidor/MetodosClient.h"
#include "platform/kvt/Dialogos.h"
#include "platform/kvt/dao/Conexao.h"
#include "platform/vcl/CheckBox_Padrao_KVT.h"
#include "support/BancoTeste.h"
#include "support/ConferenciaLivros.h"
#include "support/OrfaosDocumentos.h"

namespace escrita {
namespace ProducaoConjuntaImportacaoTest_ {

// The importer with the steps of other registers' writers left out (its own flush at the end of the
// pass stays).
class TImportadorProducaoConjuntaTeste : public TImportacaoSpedMGR {
public:
  using TImportacaoSpedMGR::TImportacaoSpedMGR;
  void ChamaProcessoTreeView() override {}
  void SetDadosFinais() override {}
  void AtualizarDadosTabelasTemporarias() override {}
};

struct TEmpresaTeste {
  int Codigo;
  const char* CNPJ;  // masked, as registered
  const char* Digitos;
};
const TEmpresaTeste cEmpresa1{1, "12.345.678/0001-95", "12345678000195"};
const TEmpresaTeste cEmpresa2{2, "98.765.432/0001-98", "98765432000198"};

class ProducaoConjuntaImportacao : public ::testing::Test {
protected:
  teste::TBancoTeste FBanco;
  std::unique_ptr<TComponent> FDono = std::make_unique<TComponent>(nullptr);
  TRespondedorRoteiro FRoteiro;
  std::unique_ptr<TInstalaRespondedor> FInstala;
  std::vector<std::string> FArquivos;
  std::vector<std::unique_ptr<TCheckBox_Padrao_KVT>> FCaixas;

  TConexaoBanco& Con() { return FBanco.Conexao(); }
  void SQL(const std::string& s) { Con().ExecSQL(s); }
  int64_t Valor(const std::string& s) { return Con().ValorSQL(s).AsInt64Def(); }
  std::string Linhas(const std::string& s) {
    std::string w;
    for (auto& l : Con().ConsultaSQL(s)) {
      if (!w.empty()) w += "; ";
      for (size_t i = 0; i < l.size(); ++i) w += (i ? "|" : "") + (l[i].IsNull() ? std::string("-") : l[i].AsString());
    }
    return w;
  }

  void SetUp() override {
    FInstala = std::make_unique<TInstalaRespondedor>(FRoteiro);
    FRoteiro.SetOkAutomatico(false);
    SQL("INSERT INTO TCIDADE (BDCODCID, BDNOMCID, BDCODUF, BDCODIBGE) VALUES (3550308, 'São Paulo', 26, 3550308)");
    for (const auto& e : {cEmpresa1, cEmpresa2})
      SQL("INSERT INTO TEMPRESAS (BDCODEMP, BDNOMEMP, BDCODCID, BDCNPJEMP) VALUES (" + std::to_string(e.Codigo) +
          ", 'Empresa', 3550308, '" + e.CNPJ + "')");
    // Products by their file codes: company 1 P1, P2, P3; company 2 P1.
    for (auto [e, p, s] : {std::tuple{1, "701", "P1"}, {1, "702", "P2"}, {1, "703", "P3"}, {2, "801", "P1"}})
      SQL(std::string("INSERT INTO TCADPRO_VINC (BDCODEMP, BDCODPROD, BDDESCPROD, BDCODSAIDA) VALUES (") +
          std::to_string(e) + ", '" + p + "', 'Produto " + p + "', '" + s + "')");
  }
  void TearDown() override {
    for (const std::string& a : FArquivos) std::filesystem::remove(a);
  }

  void ConfereLivros() {
    EXPECT_TRUE(teste::LivrosConferem(Con()));
    EXPECT_TRUE(teste::VinculosTemDono(Con()));
    const auto o = teste::OrfaosDocumentos(Con());
    EXPECT_TRUE(o.empty()) << teste::DescreveOrfaos(o);
  }

  std::string Arquivo(const TEmpresaTeste& prEmp, const std::vector<std::string>& prBlocoK) {
    std::vector<std::string> l{"|0000|017|0|01032024|31032024|EMPRESA TESTE|" + std::string(prEmp.Digitos) +
                                   "||SP|123|3550308||A|1|",
                               "|0001|0|", "|K001|0|"};
    l.insert(l.end(), prBlocoK.begin(), prBlocoK.end());
    l.push_back("|K990|" + std::to_string(prBlocoK.size() + 2) + "|");
    l.push_back("|9999|" + std::to_string(l.size() + 1) + "|");
    const std::string wNome = (std::filesystem::temp_directory_path() /
                               ("k290-" + std::to_string(::getpid()) + "-" + std::to_string(FArquivos.size()) + ".txt"))
                                  .string();
    std::ofstream o(wNome, std::ios::binary);
    for (const std::string& s : l) o << s << "\r\n";
    FArquivos.push_back(wNome);
    return wNome;
  }

  // The importer of a run with every option off (K290 to K302 are read whatever the options), as the
  // host sets it; the joint production records the importer made for the run come back.
  TImportacaoSpedProducaoConjunta* Importa(TComponent* prDono, const TEmpresaTeste& prEmp,
                                           const std::vector<std::string>& prBlocoK) {
    auto* w = new TImportadorProducaoConjuntaTeste(prDono);
    w->Inicializa();
    w->SetEmpresa(prEmp.Codigo);
    w->SetDataIni(EncodeDate(2024, 3, 1));
    w->SetDataFim(EncodeDate(2024, 3, 31));
    w->SetArquivo(Arquivo(prEmp, prBlocoK));
    w->SetTipoSped(SpedICMS);
#define ESCRITA_DESLIGA(Campo, Setter) \
  FCaixas.push_back(std::make_unique<TCheckBox_Padrao_KVT>(nullptr)); \
  w->Setter(FCaixas.back().get());
    ESCRITA_OPCOES_SPED(ESCRITA_DESLIGA)
#undef ESCRITA_DESLIGA
    w->Execute();
    return w->GetImportacaoProducaoConjunta();
  }

  bool Confirma(TComponent* prSessao, const std::vector<TDAOFactory*>& prNodos) {
    auto* u = new TUtilImportacao_Padrao_YK_Treeview(prSessao);
    u->SetListaDAO(prNodos);
    u->SetSemTela(true);
    return u->ExecutaImportacao();
  }
  std::string Achados(TDAOFactory* d) { return Linhas("SELECT BDDESCRICAO FROM (" + d->GetSQLInconsistencias() + ")"); }
  static std::string Sessao(TDAOFactory* d) { return std::to_string(d->GetSessaoImp()); }
};

// Two production orders each with two items and one input; a third-party production with one of each.
std::vector<std::string> DuasOrdens(const char* prItemFalho = "P2", const char* prFimPrimeira = "20032024") {
  return {"|K290|05032024|" + std::string(prFimPrimeira) + "| OP-1 |",
          "|K291|P1|10,5|",
          std::string("|K291|") + prItemFalho + "|2|",
          "|K292|P3|abc|",
          "|K290|06032024||OP-2|",
          "|K291|P1|0|",
          "|K291|P2|1,25|",
          "|K292|P3|4|",
          "|K300|15032024|",
          "|K301| P1 |3|",
          "|K302|P2|1|"};
}

TEST_F(ProducaoConjuntaImportacao, TheFilesLinesAreStagedWithRunningKeysOrdersPerParentAndOnlyTheGivenValues) {
  auto* s = new TComponent(FDono.get());
  auto* h = Importa(s, cEmpresa1, DuasOrdens());
  auto* k290 = h->GetImportacaoK290()->GetOKA_EMP_TMOVK290();
  auto* k300 = h->GetImportacaoK300()->GetOKA_EMP_TMOVK300();
  const std::string s290 = Sessao(k290), s300 = Sessao(k300);
  EXPECT_EQ(Linhas("SELECT BDCODEMP, BDCHAVE, BDDATAINI, BDDATAFIN, BDORDEMPROD, BDREFLAN FROM "
                   "TMP_OKA_EMP_TMOVK290_TEMP WHERE BDSESSAO = " + s290 + " ORDER BY BDCHAVE"),
            "1|1|05/03/2024|20/03/2024|OP-1|202403; 1|2|06/03/2024|-|OP-2|202403");
  EXPECT_EQ(Linhas("SELECT BDCHAVE, BDORDEM, BDCODSAIDA, BDQTDITEM FROM TMP_OKA_EMP_TMOVK291_TEMP WHERE BDSESSAO = " +
                   s290 + " ORDER BY BDCHAVE, BDORDEM"),
            "1|1|P1|10,5; 1|2|P2|2; 2|1|P1|0; 2|2|P2|1,25")
      << "a quantity 0 is written";
  EXPECT_EQ(Linhas("SELECT BDCHAVE, BDORDEM, BDCODSAIDA, BDQTDITEM FROM TMP_OKA_EMP_TMOVK292_TEMP WHERE BDSESSAO = " +
                   s290 + " ORDER BY BDCHAVE, BDORDEM"),
            "1|1|P3|-; 2|1|P3|4")
      << "a quantity that is no number is left empty";
  // Third-party production carries the month of the import, as production orders do.
  EXPECT_EQ(Linhas("SELECT BDCODEMP, BDCHAVE, BDDATA, BDREFLAN FROM TMP_OKA_EMP_TMOVK300_TEMP WHERE BDSESSAO = " + s300),
            "1|1|15/03/2024|202403");
  EXPECT_EQ(Linhas("SELECT BDCHAVE, BDORDEM, BDCODSAIDA FROM TMP_OKA_EMP_TMOVK301_TEMP WHERE BDSESSAO = " + s300),
            "1|1|P1");
  EXPECT_EQ(Valor("SELECT COUNT(*) FROM TMP_OKA_EMP_TMOVK302_TEMP WHERE BDSESSAO = " + s300), 1);
  EXPECT_EQ(Valor("SELECT COUNT(*) FROM OKA_EMP_TMOVK290"), 0) << "nothing stored before the confirmation";
}

TEST_F(ProducaoConjuntaImportacao, AFindingHoldsBackItsWholeFamilyAndTheOthersAreWrittenWithServerKeys) {
  // Order 1 has an item not in the registry: it and its children stay; order 2 and the K300 go.
  auto* s = new TComponent(FDono.get());
  auto* h = Importa(s, cEmpresa1, DuasOrdens("PX"));
  auto* k290 = h->GetImportacaoK290()->GetOKA_EMP_TMOVK290();
  auto* k300 = h->GetImportacaoK300()->GetOKA_EMP_TMOVK300();
  ASSERT_TRUE(Confirma(s, {k290, k300}));
  const std::string wTexto = "produto não vinculado ao cadastro de produtos da empresa!";
  EXPECT_EQ(Achados(k290->GetDaoItemProduzido()), "Lançamento K291 - Chave 1, Ordem 2: " + wTexto);
  EXPECT_EQ(Achados(k290), "Lançamento K290 - Chave 1: " + wTexto);
  EXPECT_EQ(Achados(k290->GetDaoInsumoConsumido()), "");
  EXPECT_EQ(Achados(k300), "");

  EXPECT_EQ(Linhas("SELECT BDCODEMP, BDORDEMPROD, BDREFLAN FROM OKA_EMP_TMOVK290"), "1|OP-2|202403");
  const int64_t wChave = Valor("SELECT BDCHAVE FROM OKA_EMP_TMOVK290");
  EXPECT_GT(wChave, 0);
  const std::string c = std::to_string(wChave);
  EXPECT_EQ(Linhas("SELECT BDCHAVE, BDORDEM, BDCODPROD, BDQTDITEM FROM OKA_EMP_TMOVK291 ORDER BY BDORDEM"),
            c + "|1|701|0; " + c + "|2|702|1,25")
      << "the children take their header's server key and the linked products";
  EXPECT_EQ(Linhas("SELECT BDCHAVE, BDORDEM, BDCODPROD FROM OKA_EMP_TMOVK292"), c + "|1|703");
  EXPECT_EQ(Linhas("SELECT BDCODEMP, BDDATA, BDREFLAN FROM OKA_EMP_TMOVK300"), "1|15/03/2024|202403");
  EXPECT_EQ(Valor("SELECT COUNT(*) FROM OKA_EMP_TMOVK301 f JOIN OKA_EMP_TMOVK300 p ON (p.BDCODEMP = f.BDCODEMP AND "
                  "p.BDCHAVE = f.BDCHAVE)"),
            1);
  // The held family stays staged; the written ones are cleared.
  const std::string s290 = Sessao(k290);
  EXPECT_EQ(Linhas("SELECT BDCHAVE FROM TMP_OKA_EMP_TMOVK290_TEMP WHERE BDSESSAO = " + s290), "1");
  EXPECT_EQ(Linhas("SELECT BDCHAVE, BDORDEM FROM TMP_OKA_EMP_TMOVK291_TEMP WHERE BDSESSAO = " + s290 +
                   " ORDER BY BDORDEM"),
            "1|1; 1|2");
  EXPECT_EQ(Linhas("SELECT BDCHAVE, BDORDEM FROM TMP_OKA_EMP_TMOVK292_TEMP WHERE BDSESSAO = " + s290), "1|1");
  EXPECT_EQ(Valor("SELECT COUNT(*) FROM TMP_OKA_EMP_TMOVK300_TEMP WHERE BDSESSAO = " + Sessao(k300)), 0);
  ConfereLivros();

  // Confirming again writes nothing more; a second import of the corrected file stores the order
  // held back (with a new key) and not again the order and the K300 already stored.
  ASSERT_TRUE(Confirma(s, {k290, k300}));
  EXPECT_EQ(Valor("SELECT COUNT(*) FROM OKA_EMP_TMOVK290"), 1);
  auto* s2 = new TComponent(FDono.get());
  auto* h2 = Importa(s2, cEmpresa1, DuasOrdens());
  ASSERT_TRUE(Confirma(s2, {h2->GetImportacaoK290()->GetOKA_EMP_TMOVK290(), h2->GetImportacaoK300()->GetOKA_EMP_TMOVK300()}));
  EXPECT_EQ(Linhas("SELECT BDORDEMPROD FROM OKA_EMP_TMOVK290 WHERE BDCODEMP = 1 ORDER BY BDORDEMPROD"), "OP-1; OP-2");
  EXPECT_EQ(Valor("SELECT COUNT(*) FROM OKA_EMP_TMOVK291"), 4);
  EXPECT_EQ(Valor("SELECT COUNT(*) FROM OKA_EMP_TMOVK300"), 1);
  EXPECT_EQ(Valor("SELECT COUNT(DISTINCT BDCHAVE) FROM OKA_EMP_TMOVK290"), 2);
  EXPECT_EQ(Valor("SELECT COUNT(*) FROM OKA_EMP_TMOVK291 f WHERE NOT EXISTS (SELECT 1 FROM OKA_EMP_TMOVK290 p WHERE "
                  "p.BDCODEMP = f.BDCODEMP AND p.BDCHAVE = f.BDCHAVE)"),
            0)
      << "no item without its production order";
  ConfereLivros();

  // Another company: its own products, its own keys.
  auto* s3 = new TComponent(FDono.get());
  auto* h3 = Importa(s3, cEmpresa2, {"|K290|05032024|20032024|OP-1|", "|K291|P1|1|", "|K292|P1|2|"});
  ASSERT_TRUE(Confirma(s3, {h3->GetImportacaoK290()->GetOKA_EMP_TMOVK290()}));
  EXPECT_EQ(Linhas("SELECT f.BDCODPROD FROM OKA_EMP_TMOVK291 f WHERE f.BDCODEMP = 2"), "801");
  EXPECT_EQ(Valor("SELECT COUNT(*) FROM OKA_EMP_TMOVK290 WHERE BDCODEMP = 2"), 1);
  ConfereLivros();
}

TEST_F(ProducaoConjuntaImportacao, TheServerChecksDatesQuantitiesAndMissingParents) {
  struct TCaso {
    const char* Nome;
    std::vector<std::string> Linhas;
    const char* Achado;  // the header's list of findings
  };
  const std::vector<TCaso> wCasos{
      {"end before start", {"|K290|10032024|05032024|OP|", "|K291|P1|1|"},
       "Lançamento K290 - Chave 1: data fora do período do lançamento!"},
      {"end after the month", {"|K290|10032024|05042024|OP|"},
       "Lançamento K290 - Chave 1: data fora do período do lançamento!"},
      {"negative quantity", {"|K290|01032024|05032024|OP|", "|K292|P1|-0,5|"},
       "Lançamento K290 - Chave 1: quantidade negativa!"},
      {"started before the month is sound", {"|K290|10022024|05032024|OP|", "|K291|P1|1|"}, ""},
  };
  for (const auto& c : wCasos) {
    SCOPED_TRACE(c.Nome);
    auto* s = new TComponent(FDono.get());
    auto* k290 = Importa(s, cEmpresa1, c.Linhas)->GetImportacaoK290()->GetOKA_EMP_TMOVK290();
    ASSERT_TRUE(Confirma(s, {k290}));
    EXPECT_EQ(Achados(k290), c.Achado);
    EXPECT_EQ(Valor("SELECT COUNT(*) FROM TMP_OKA_EMP_TMOVK290_TEMP WHERE BDSESSAO = " + Sessao(k290)),
              std::string(c.Achado).empty() ? 0 : 1);
  }
  // K300 of another month than the import's.
  auto* s = new TComponent(FDono.get());
  auto* k300 = Importa(s, cEmpresa1, {"|K300|15022024|", "|K301|P1|1|"})->GetImportacaoK300()->GetOKA_EMP_TMOVK300();
  ASSERT_TRUE(Confirma(s, {k300}));
  EXPECT_EQ(Achados(k300), "Lançamento K300 - Chave 1: data fora do período do lançamento!");
  EXPECT_EQ(Valor("SELECT COUNT(*) FROM OKA_EMP_TMOVK301"), 0);

  // A child whose header is not in the session (a file starting with K291).
  const int64_t wItens = Valor("SELECT COUNT(*) FROM OKA_EMP_TMOVK291");
  auto* s2 = new TComponent(FDono.get());
  auto* k290 = Importa(s2, cEmpresa1, {"|K291|P1|1|"})->GetImportacaoK290()->GetOKA_EMP_TMOVK290();
  ASSERT_TRUE(Confirma(s2, {k290}));
  EXPECT_EQ(Achados(k290->GetDaoItemProduzido()),
            "Lançamento K291 - Chave 0, Ordem 1: lançamento principal não localizado na importação!");
  EXPECT_EQ(Valor("SELECT COUNT(*) FROM OKA_EMP_TMOVK291"), wItens);
  ConfereLivros();
}

TEST_F(ProducaoConjuntaImportacao, AFailedConfirmationAnswersFalseWithTheDatabaseTextAndClearsNothing) {
  auto* s = new TComponent(FDono.get());
  auto* k290 = Importa(s, cEmpresa1, DuasOrdens())->GetImportacaoK290()->GetOKA_EMP_TMOVK290();
  SQL("CREATE EXCEPTION EX_TESTE_K292 'insumo recusado pelo teste'");
  SQL("CREATE TRIGGER TR_TESTE_K292 FOR OKA_EMP_TMOVK292 BEFORE INSERT AS BEGIN EXCEPTION EX_TESTE_K292; END");
  TYKMetodosClient c(&Con());
  c.SetInconsistenciasBlocoK290(k290->GetSessaoImp(), 0);
  EXPECT_FALSE(k290->GravaTemporarioNaBase());
  EXPECT_NE(k290->GetErroGravacao().find("insumo recusado pelo teste"), std::string::npos) << k290->GetErroGravacao();
  const std::string s290 = Sessao(k290);
  EXPECT_EQ(Valor("SELECT COUNT(*) FROM TMP_OKA_EMP_TMOVK290_TEMP WHERE BDSESSAO = " + s290 +
                  " AND BDEDITCHAVE IS NULL"),
            2);
  EXPECT_EQ(Valor("SELECT COUNT(*) FROM TMP_OKA_EMP_TMOVK291_TEMP WHERE BDSESSAO = " + s290), 4);
  EXPECT_EQ(Valor("SELECT COUNT(*) FROM OKA_EMP_TMOVK290"), 0);
  EXPECT_EQ(Valor("SELECT COUNT(*) FROM OKA_EMP_TMOVK291"), 0);
  ConfereLivros();
}

TEST_F(ProducaoConjuntaImportacao, ManagersQueriesAndScreenOperations) {
  // Stored through an import of two months' worth: company 1 of March.
  auto* s = new TComponent(FDono.get());
  auto* h = Importa(s, cEmpresa1, {"|K290|05032024|20032024|OP'1|", "|K291|P1|1|", "|K300|15032024|"});
  ASSERT_TRUE(Confirma(s, {h->GetImportacaoK290()->GetOKA_EMP_TMOVK290(), h->GetImportacaoK300()->GetOKA_EMP_TMOVK300()}));
  const int wChave = static_cast<int>(Valor("SELECT BDCHAVE FROM OKA_EMP_TMOVK290"));

  auto* c290 = TOKA_EMP_TMOVK290MGR::CreateMgr(FDono.get(), false);
  auto* c300 = TOKA_EMP_TMOVK300MGR::CreateMgr(FDono.get(), false);
  struct TFiltro {
    int Emp, Ref, Qtd290, Qtd300;
  };
  for (const auto& f : {TFiltro{1, 202403, 1, 1}, TFiltro{1, 202402, 0, 0}, TFiltro{2, 0, 0, 0}, TFiltro{0, 0, 1, 1}}) {
    SCOPED_TRACE(std::to_string(f.Emp) + "/" + std::to_string(f.Ref));
    c290->GetConsulta(f.Emp, f.Ref);
    EXPECT_EQ(c290->RecordCount(), f.Qtd290);
    c300->GetConsulta(f.Emp, f.Ref);
    EXPECT_EQ(c300->RecordCount(), f.Qtd300) << "imported third-party production is found by its month";
  }
  // The production order code is compared as a value (quotes included).
  EXPECT_EQ(c290->GetChaveOrdemProducao(1, 0, "OP'1"), wChave);
  EXPECT_EQ(c290->GetChaveOrdemProducao(0, 0, "OP'1"), wChave);
  EXPECT_EQ(c290->GetChaveOrdemProducao(1, wChave, "OP'1"), 0);
  EXPECT_EQ(c290->GetChaveOrdemProducao(2, 0, "OP'1"), 0);

  // The next order of a stored header's items, and the server keys answered as the first of a block.
  TYKMetodosClient m(&Con());
  EXPECT_EQ(c290->GetDaoItemProduzido()->GetChaveServidor("1", std::to_string(wChave), 0), 2);
  EXPECT_EQ(c290->GetDaoInsumoConsumido()->GetChaveServidor("1", std::to_string(wChave), 0), 1);
  const int wPrimeira = c290->GetChaveServidor(1, 0, 3);
  EXPECT_GT(wPrimeira, wChave);
  EXPECT_EQ(c290->GetChaveServidor(1, 0, 1), wPrimeira + 3);

  // Two rows of the same product under one header, on the screen's manager.
  auto* itens = TOKA_EMP_TMOVK291MGR::CreateMgr(FDono.get(), true);
  for (int o : {1, 2}) {
    itens->Append();
    itens->SetCODEMP(1);
    itens->SetCHAVE(7);
    itens->SetORDEM(o);
    itens->SetCODPROD(701);
    itens->Post();
  }
  EXPECT_EQ(itens->GetOrdemProdutoRepetido(1, 7, 2, 701), 1);
  EXPECT_EQ(itens->GetOrdemProdutoRepetido(1, 7, 1, 701), 0);
  EXPECT_EQ(itens->GetOrdemProdutoRepetido(1, 8, 1, 701), 0);
  EXPECT_EQ(itens->GetCaption(), "Itens produzidos - K291");
  EXPECT_EQ(itens->GetTipoProduto(), 306);
  std::unique_ptr<TOKA_EMP_TMOVINSUMOK290_K300MGR> wConsulta(itens->NewDaoConsulta());
  ASSERT_TRUE(wConsulta);
  EXPECT_EQ(wConsulta->ClassName(), "TOKA_EMP_TMOVK291MGR");
  ConfereLivros();
}

}  // namespace ProducaoConjuntaImportacaoTest_
}  // namespace escrita
