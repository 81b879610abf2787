// Transfer detection: the companies of the database found by CNPJ and state registration (by CNPJ
// alone for services), the participant the origin company is in the destination, the question and
// the host screen through the responder and the screen registry, a detector's own snapshot of the
// companies surviving a newer detector, and the list written in the data folder.

#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "import/framework/uImportacaoTransferencias.h"
#include "platform/kvt/Ambiente.h"
#include "platform/kvt/Dialogos.h"
#include "platform/kvt/PackagesUtil.h"
#include "platform/kvt/dao/Conexao.h"
#include "support/BancoTeste.h"

using namespace escrita;

namespace ImportacaoTransferenciasTest_ {

class ImportacaoTransferencias : public ::testing::Test {
protected:
  teste::TBancoTeste FBanco;
  std::unique_ptr<TComponent> FDono = std::make_unique<TComponent>(nullptr);
  TRespondedorRoteiro FRoteiro;
  std::unique_ptr<TInstalaRespondedor> FInstala;
  std::vector<TPedidoTela> FTelas;

  void SQL(const std::string& s) { FBanco.Conexao().ExecSQL(s); }

  void SetUp() override {
    FInstala = std::make_unique<TInstalaRespondedor>(FRoteiro);
    TPackagesUtil::RegistraTela("TfrFiltroImportacaoTransferencias",
                                [this](const TPedidoTela& p) { FTelas.push_back(p); });
    // Company 1 buys from company 2 (same CNPJ as company 3, another IE); company 4 is a client of
    // type 3 and is left out.
    SQL("INSERT INTO DRUV_BASE_TCLIENTE (BDCODCLIENTE, BDTIPOCLIENTE) VALUES (40, 3)");
    SQL("INSERT INTO TEMPRESAS (BDCODEMP, BDNOMEMP, BDCNPJEMP) VALUES (1, 'Matriz', '11.111.111/0001-11')");
    SQL("INSERT INTO TEMPRESAS (BDCODEMP, BDNOMEMP, BDCNPJEMP) VALUES (2, 'Filial A', '22.222.222/0001-22')");
    SQL("INSERT INTO TEMPRESAS (BDCODEMP, BDNOMEMP, BDCNPJEMP) VALUES (3, 'Filial B', '22.222.222/0001-22')");
    SQL("INSERT INTO TEMPRESAS (BDCODEMP, BDNOMEMP, BDCNPJEMP, BDCODCLIENTE) VALUES (4, 'Fora', '44.444.444/0001-44', 40)");
    SQL("INSERT INTO TEMPRESAS_REF (BDCODEMP, BDREFEMP, BDIEEMP, BDNOMEMP) VALUES (1, 202401, '100', 'Matriz')");
    SQL("INSERT INTO TEMPRESAS_REF (BDCODEMP, BDREFEMP, BDIEEMP, BDNOMEMP) VALUES (2, 202401, '200', 'Filial A')");
    SQL("INSERT INTO TEMPRESAS_REF (BDCODEMP, BDREFEMP, BDIEEMP, BDNOMEMP) VALUES (3, 202401, '300', 'Filial B')");
    SQL("INSERT INTO TTERCEIRO (BDCODTER, BDNOMETER, BDCGCTER) VALUES (71, 'Matriz', '11.111.111/0001-11')");
  }
  void TearDown() override { TPackagesUtil::RemoveTela("TfrFiltroImportacaoTransferencias"); }

  // A note of company 1 whose participant has that CNPJ and IE.
  static TDadosTransferencia Nota(const std::string& prCNPJ, const std::string& prIE, int prTipo) {
    TDadosTransferencia d;
    d.Origem.CodEmp = 1;
    d.Origem.CNPJEmp = "11.111.111/0001-11";
    d.Origem.IEEmp = "100";
    d.Origem.CNPJTer = prCNPJ;
    d.Origem.IETer = prIE;
    d.NumDocIni = Variant(55);
    d.Data = EncodeDate(2024, 1, 9);
    d.TipoMovimento = prTipo;
    d.CaminhoArquivo = "/notas/55.xml";
    return d;
  }
};

TEST_F(ImportacaoTransferencias, CompaniesAreFoundByCnpjAndIeAndByCnpjAloneForServices) {
  auto* t = new TImportacaoTransferencias(FDono.get());
  const TListaCNPJEmpresas& l = t->GetListaCNPJEmpresas();
  EXPECT_EQ(l.Count(), 3);
  EXPECT_EQ(l.ContaEmpresa("22.222.222/0001-22"), 2);
  EXPECT_EQ(l.ContaEmpresa("44.444.444/0001-44"), 0);
  // The IE picks between the two items of one CNPJ; for services the first one wins.
  EXPECT_EQ(l.GetItem(l.IndiceDe("22.222.222/0001-22", "300", false)).CodEmp, 3);
  EXPECT_EQ(l.GetItem(l.IndiceDe("22.222.222/0001-22", "300", true)).CodEmp, 2);
  EXPECT_FALSE(l.Existe("22.222.222/0001-22", "999", false));
  EXPECT_TRUE(l.Existe("22.222.222/0001-22", "999", true));

  TDadosTransferencia wBens = Nota("22.222.222/0001-22", "999", 1);
  EXPECT_FALSE(t->AddLancamentoTransferencia(wBens, false));
  TDadosTransferencia wServico = Nota("22.222.222/0001-22", "999", 3);
  ASSERT_TRUE(t->AddLancamentoTransferencia(wServico, true));
  EXPECT_EQ(wServico.Destino.CodEmp, 2);
  EXPECT_EQ(wServico.Destino.NomeEmp, "Filial A");
  EXPECT_EQ(wServico.Destino.CodTer, 71);  // the origin company as a participant
  TDAOFactory* d = t->GetDados();
  ASSERT_EQ(d->RecordCount(), 1);
  d->First();
  EXPECT_EQ(d->FN("BDCODEMP").AsInteger(), 2);
  EXPECT_EQ(d->FN("BDCODTER").AsInteger(), 71);
  EXPECT_EQ(d->FN("BDNUMDOCINI").AsString(), "55");
  EXPECT_EQ(d->FN("BDCAMINHOARQUIVO").AsString(), "/notas/55.xml");
  EXPECT_TRUE(d->FN("BDCHECK").AsBoolean());
}

TEST_F(ImportacaoTransferencias, TheQuestionDecidesWhetherTheScreenOpens) {
  // Services taken: asked always; declining opens nothing.
  auto* t = new TImportacaoTransferencias(FDono.get());
  TDadosTransferencia s = Nota("22.222.222/0001-22", "", 3);
  ASSERT_TRUE(t->AddLancamentoTransferencia(s, true));
  FRoteiro.AddResposta(mrNo);
  t->Executar();
  EXPECT_TRUE(FTelas.empty());
  ASSERT_EQ(FRoteiro.Dialogos().size(), 1u);
  EXPECT_NE(FRoteiro.Dialogos()[0].FMensagem.find("como tomador"), std::string::npos);
  FRoteiro.AddResposta(mrYes);
  t->Executar();
  ASSERT_EQ(FTelas.size(), 1u);
  EXPECT_EQ(FTelas[0].FObjetos.at(0).FComponente, t->GetDados());
  // From the financial module the screen opens without a question.
  t->SetImportacaoFinanceiro(true);
  t->Executar();
  EXPECT_EQ(FTelas.size(), 2u);
  EXPECT_EQ(FRoteiro.Dialogos().size(), 2u);

  // Goods transfers: only when the general parameters offer them.
  auto* g = new TImportacaoTransferencias(FDono.get());
  TDadosTransferencia b = Nota("22.222.222/0001-22", "200", 2);
  ASSERT_TRUE(g->AddLancamentoTransferencia(b, false));
  g->Executar();
  EXPECT_EQ(FRoteiro.Dialogos().size(), 2u);
  SQL("INSERT INTO TPARGER (BDCODIGO, BDLANCTRANSF) VALUES (1, 'TRUE')");
  FRoteiro.AddResposta(mrNo);
  g->Executar();
  EXPECT_EQ(FRoteiro.Dialogos().size(), 3u);
  EXPECT_EQ(FTelas.size(), 2u);
}

TEST_F(ImportacaoTransferencias, ADetectorKeepsItsCompaniesWhenANewerOneRereadsThem) {
  auto* a = new TImportacaoTransferencias(FDono.get());
  const TListaCNPJEmpresas& wDeA = a->GetListaCNPJEmpresas();
  SQL("INSERT INTO TEMPRESAS (BDCODEMP, BDNOMEMP, BDCNPJEMP) VALUES (5, 'Nova', '55.555.555/0001-55')");
  auto* b = new TImportacaoTransferencias(FDono.get());
  EXPECT_TRUE(b->GetListaCNPJEmpresas().Existe("55.555.555/0001-55", "", true));
  // The first detector still reads its own list, whole.
  EXPECT_EQ(wDeA.Count(), 3);
  EXPECT_FALSE(wDeA.Existe("55.555.555/0001-55", "", true));

  namespace fs = std::filesystem;
  const fs::path wPasta = fs::temp_directory_path() / ("transf_" + std::to_string(::getpid()));
  fs::create_directories(wPasta);
  TAmbiente::SetPastaDados(wPasta.string());
  const std::string wArq = b->GetListaCNPJEmpresas().ToString();
  TAmbiente::SetPastaDados("");
  EXPECT_EQ(fs::path(wArq).parent_path(), wPasta);
  std::ifstream i(wArq);
  std::stringstream s;
  s << i.rdbuf();
  EXPECT_EQ(s.str().substr(0, 24), "CodEmp;CodTer;CNPJ;IE;\n1");
  EXPECT_NE(s.str().find("\n5;0;55.555.555/0001-55;;\n"), std::string::npos) << s.str();
  fs::remove_all(wPasta);
}

// The office's registry holds many other participants: each company's participant is found by its
// document compared without case (a letter typed in lower case in the registry), and building the
// list reads no participant by walking the whole registry (one walk per company before).
TEST_F(ImportacaoTransferencias, CompanyParticipantsAreFoundByTheirDocumentWithoutWalkingTheRegistry) {
  SQL("INSERT INTO TEMPRESAS (BDCODEMP, BDNOMEMP, BDCNPJEMP) VALUES (6, 'Letras', 'AB.CDE.FGH/0001-22')");
  SQL("INSERT INTO TTERCEIRO (BDCODTER, BDNOMETER, BDCGCTER) VALUES (72, 'Letras', 'ab.cde.fgh/0001-22')");
  SQL("EXECUTE BLOCK AS DECLARE I INTEGER = 0; BEGIN WHILE (I < 300) DO BEGIN INSERT INTO TTERCEIRO (BDCODTER, "
      "BDNOMETER, BDCGCTER) VALUES (1000 + :I, 'Outro', LPAD(CAST(900000000 + :I AS VARCHAR(14)), 14, '0')); "
      "I = I + 1; END END");
  auto LidasEmSequencia = [this] {
    return FBanco.Conexao()
        .ValorSQL("SELECT COALESCE(SUM(R.MON$RECORD_SEQ_READS), 0) FROM MON$TABLE_STATS T JOIN MON$RECORD_STATS R ON "
                  "R.MON$STAT_ID = T.MON$RECORD_STAT_ID JOIN MON$ATTACHMENTS A ON A.MON$STAT_ID = T.MON$STAT_ID "
                  "WHERE A.MON$ATTACHMENT_ID = CURRENT_CONNECTION AND T.MON$TABLE_NAME = 'TTERCEIRO'")
        .AsInt64Def();
  };
  const long long wAntes = LidasEmSequencia();
  auto* t = new TImportacaoTransferencias(FDono.get());
  const long long wDepois = LidasEmSequencia();
  const TListaCNPJEmpresas& l = t->GetListaCNPJEmpresas();
  ASSERT_EQ(l.Count(), 4);
  EXPECT_EQ(l.GetItem(l.IndiceDe("AB.CDE.FGH/0001-22", "", true)).Codter, 72);
  EXPECT_EQ(l.GetItem(l.IndiceDe("11.111.111/0001-11", "100", false)).Codter, 71);
  EXPECT_EQ(l.GetItem(l.IndiceDe("22.222.222/0001-22", "200", false)).Codter, 0);
  EXPECT_EQ(wDepois - wAntes, 0);
}

}  // namespace ImportacaoTransferenciasTest_
