// Cancellation and voiding of imported documents on a copy of the template database: the server's
// report, the file of extra cancellations, and the stored entries of cancelled documents.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>

#include <unistd.h>

#include "entries/headers/uUtil_YKCancelamento.h"
#include "platform/kvt/Ambiente.h"
#include "platform/kvt/Inconsistencias_KVT.h"
#include "platform/kvt/dao/Conexao.h"
#include "platform/kvt/dao/DAOFactory.h"
#include "platform/rtl/Component.h"
#include "platform/rtl/StringList.h"
#include "platform/rtl/SysUtils.h"
#include "support/BancoTeste.h"
#include "support/PastaTemporaria.h"

namespace escrita {
namespace {

class CancelamentoImportados : public ::testing::Test {
protected:
  teste::TBancoTeste FBanco;
  std::unique_ptr<TComponent> FDono = std::make_unique<TComponent>(nullptr);

  void Exec(const std::string& prSQL) { FBanco.Conexao().ExecSQL(prSQL); }
  int Conta(const std::string& prSQL) { return FBanco.Conexao().ValorSQL(prSQL).AsInteger(); }

  // The review object of the stored entries found cancelled: rows of the entry table.
  TDAOFactory* Revisao(const std::string& prTabela, const std::string& prLegenda, const std::string& prChaves) {
    TDAOFactory* w = TDAOFactory::Create(FDono.get(), "dmYKEmpresaConsulta", "tb" + prTabela, prTabela, 0, tpTable, "");
    w->CommandText("select BDCODEMP, BDCHAVE, cast('2024-03-20' as date) BDDATACANC from " + prTabela +
                   " where BDCHAVE in (" + prChaves + ") order by BDCHAVE");
    w->SetDescricaoTreeViewImportacao(prLegenda);
    return w;
  }

  void Entrada(int prChave) {
    Exec("INSERT INTO OKA_EMP_TMOVENT (BDCODEMP, BDCHAVE, BDNUMDOCINI, BDCODSITNF, BDVALORNOTA) VALUES (1, " +
         std::to_string(prChave) + ", '1', 0, 100)");
    Exec("INSERT INTO OKA_EMP_TMOVENTPAR (BDCODEMP, BDCHAVE, BDORDEMPAR, BDVALORPAR) VALUES (1, " + std::to_string(prChave) +
         ", 1, 100)");
  }
};

TEST_F(CancelamentoImportados, ServerReportHasEachLineOnceAndTheSessionRowsGo) {
  // The texts of 147 and 148 are the database's own (the importer compares its messages with them).
  for (int i = 0; i < 2; ++i)
    Exec("INSERT INTO OKA_INCON_TMOVSAI (BDSESSAO, BDCODEMP, BDCHAVE, BDCODINCONSISTENCIA, BDNOMEARQUIVO, BDCHAVENFECANC) "
         "VALUES (5, 1, 0, 148, 'a.xml', '4324')");
  Exec("INSERT INTO OKA_INCON_TMOVSAI (BDSESSAO, BDCODEMP, BDCHAVE, BDCODINCONSISTENCIA, BDNOMEARQUIVO) "
       "VALUES (5, 1, 0, 147, 'b.xml')");
  Exec("INSERT INTO OKA_INCON_TMOVSAI (BDSESSAO, BDCODEMP, BDCHAVE, BDCODINCONSISTENCIA) VALUES (6, 1, 0, 147)");

  std::unique_ptr<TStringList> w = CancelarInutilizarLancamentosBD(FDono.get(), tiXML, 5, 1, 0, 0);
  ASSERT_EQ(w->Count(), 2);
  EXPECT_EQ(w->Strings(0), "Arquivo 'a.xml', Chave '4324': Nota de cancelamento com chave NFe não localizada.");
  EXPECT_EQ(w->Strings(1), "Nota de inutilização não encontrada. Arquivo: 'b.xml'");
  EXPECT_EQ(Conta("SELECT COUNT(*) FROM OKA_INCON_TMOVSAI WHERE BDSESSAO = 5"), 0);
  EXPECT_EQ(Conta("SELECT COUNT(*) FROM OKA_INCON_TMOVSAI WHERE BDSESSAO = 6"), 1);

  Exec("INSERT INTO OKA_INCON_TMOVSAI (BDSESSAO, BDCODEMP, BDCHAVE, BDCODINCONSISTENCIA, BDCHAVENFECANC) "
       "VALUES (7, 1, 0, 148, '99')");
  w = CancelarInutilizarLancamentosBD(FDono.get(), tiWeb, 7, 1, 0, 0);
  ASSERT_EQ(w->Count(), 1);
  EXPECT_EQ(w->Strings(0), "Chave '99': Nota de cancelamento com chave NFe não localizada.");
  EXPECT_EQ(CancelarInutilizarLancamentosBD(FDono.get(), tiWeb, 8, 1, 0, 0)->Count(), 0);
}

class CancelamentoArquivo : public CancelamentoImportados {
protected:
  std::filesystem::path FPasta =
      escrita::teste::PastaDoProcesso() / (std::string("canc_inut_") +
                                            ::testing::UnitTest::GetInstance()->current_test_info()->name());
  std::string FAnterior = TAmbiente::GetPastaPrograma();
  TDAOFactory* FCds = nullptr;

  void SetUp() override {
    std::filesystem::create_directories(FPasta / "BDCLI");
    std::ofstream(FPasta / "BDCLI" / "fiscal.ini") << "";
    TAmbiente::SetPastaPrograma(FPasta.string());
    FCds = TDAOFactory::Create(FDono.get(), "dmYKEmpresaConsulta", "cdsCanceladas", "OKA_EMP_TMOVSAI", 0, tpMemory, "");
    FCds->CommandText("select first 0 cast(null as integer) BDSESSAO, cast(null as varchar(60)) BDCHAVENFE, "
                      "cast(null as integer) BDMODELO, cast(null as varchar(5)) BDSERIE, cast(null as integer) "
                      "BDNUMDOCINI, cast(null as integer) BDNUMDOCFIM from rdb$database");
  }
  void TearDown() override {
    TAmbiente::SetPastaPrograma(FAnterior);
    std::filesystem::remove_all(FPasta);
  }
  void Arquivo(const std::string& prTexto) { std::ofstream(FPasta / "inutilizadas_canceladas.txt") << prTexto; }
};

TEST_F(CancelamentoArquivo, CancellationKeepsBlanksVoidingTrimsAndOddLinesAreIgnored) {
  Arquivo("<canc>\nChaveNFe= 4324 \nOutro=1\n</canc>\n<inut>\r\nChaveNFe= 55 \r\nModelo= 55\r\nSerie= 1 \r\n"
          "Documento_inicial=10\r\nDocumento_final= 20 \r\nsem igual\r\na=b=c\r\n</inut>\r\nChaveNFe=fora\n");
  CarregaLancamentoCancInut(9, FCds);
  ASSERT_EQ(FCds->RecordCount(), 2);
  FCds->First();
  EXPECT_EQ(FCds->FN("BDSESSAO").AsInteger(), 9);
  EXPECT_EQ(FCds->FN("BDCHAVENFE").AsString(), " 4324 ");
  FCds->Next();
  EXPECT_EQ(FCds->FN("BDCHAVENFE").AsString(), "55");
  EXPECT_EQ(FCds->FN("BDMODELO").AsInteger(), 55);
  EXPECT_EQ(FCds->FN("BDSERIE").AsString(), "1");
  EXPECT_EQ(FCds->FN("BDNUMDOCINI").AsInteger(), 10);
  EXPECT_EQ(FCds->FN("BDNUMDOCFIM").AsInteger(), 20);
}

TEST_F(CancelamentoArquivo, NonIntegerNamesFileAndLineAndAppendsNothing) {
  Arquivo("<canc>\nChaveNFe=1\n</canc>\n<inut>\nModelo=5x\n</inut>\n");
  try {
    CarregaLancamentoCancInut(9, FCds);
    FAIL() << "no error";
  } catch (const Exception& e) {
    EXPECT_NE(std::string(e.what()).find("inutilizadas_canceladas.txt"), std::string::npos) << e.what();
    EXPECT_NE(std::string(e.what()).find("linha 5"), std::string::npos) << e.what();
  }
  EXPECT_EQ(FCds->RecordCount(), 0);
  // without the marker the file is not read
  std::filesystem::remove(FPasta / "BDCLI" / "fiscal.ini");
  CarregaLancamentoCancInut(9, FCds);
  EXPECT_EQ(FCds->RecordCount(), 0);
}

TEST_F(CancelamentoImportados, LockedMonthLeavesThatEntryOfAnyKindAndTheOthersAreCancelled) {
  Exec("INSERT INTO TBLOQUEIO_LANCAMENTO (BDCODIGO, BDCODEMP, BDSISTEMA, BDPROCESSO, BDDATAINI, BDDATAFIM) "
       "VALUES (1, 2, 3, '', '2024-03-01', '2024-03-31')");
  Entrada(10);
  Exec("INSERT INTO OKA_EMP_TMOVENT (BDCODEMP, BDCHAVE, BDNUMDOCINI, BDCODSITNF) VALUES (2, 11, '1', 0)");
  Exec("INSERT INTO OKA_EMP_TMOVSAI (BDCODEMP, BDCHAVE, BDNUMDOCINI, BDCODSITNF) VALUES (2, 12, '1', 0)");
  Exec("INSERT INTO OKA_EMP_TMOVSER (BDCODEMP, BDCHAVE, BDNUMDOCINI, BDCODSITNF) VALUES (2, 13, '1', 0)");
  Exec("INSERT INTO OKA_EMP_TAJUAPUPCM220620 (BDCODEMP, BDCHAVE) VALUES (1, 1)");
  Exec("INSERT INTO TOL_OKA_EMP_TAJUENTAPUPCM220620 (BDCODEMP, BDCHAVE, BDCHAVEM220620) VALUES (1, 10, 1)");
  TInconsistencias_KVT wInc(nullptr);
  TStringList wLog;
  TDAOFactory* wEnt = Revisao("OKA_EMP_TMOVENT", "Lançamentos de entrada cancelados", "10, 11");
  TDAOFactory* wSai = Revisao("OKA_EMP_TMOVSAI", "Lançamentos de saída cancelados", "12");
  TDAOFactory* wSer = Revisao("OKA_EMP_TMOVSER", "Lançamentos de serviço cancelados", "13");
  TProcessosAuxiliaresImportacaoNFE::AtualizaLancamentosCancelamentos(FDono.get(), {wSai, wEnt, wSer}, false, &wInc, &wLog);
  TProcessosAuxiliaresImportacaoNFSE::AtualizaLancamentosCancelamentos(FDono.get(), {wSai, wEnt, wSer}, false, &wInc);

  EXPECT_EQ(Conta("SELECT BDCODSITNF FROM OKA_EMP_TMOVENT WHERE BDCHAVE = 10"), 2);
  EXPECT_EQ(FBanco.Conexao().ValorSQL("SELECT BDDATACANC FROM OKA_EMP_TMOVENT WHERE BDCHAVE = 10").AsDateTime(),
            EncodeDate(2024, 3, 20));
  for (const char* t : {"OKA_EMP_TMOVENT WHERE BDCHAVE = 11", "OKA_EMP_TMOVSAI WHERE BDCHAVE = 12",
                        "OKA_EMP_TMOVSER WHERE BDCHAVE = 13"})
    EXPECT_EQ(Conta(std::string("SELECT BDCODSITNF FROM ") + t), 0) << t;
  std::vector<std::string> wMsgs;
  for (const auto& i : wInc.Itens()) wMsgs.push_back(i.FMensagem);
  EXPECT_EQ(wMsgs, (std::vector<std::string>{
                       "Lançamento de saída - chave '12': Não integrada - cancelamento saída",
                       "Lançamento de entrada - chave '10', documento 1: cancelamento aplicado em 20/03/2024.",
                       "Lançamento de entrada - chave 10: Nota de entrada cancelada, serão excluidos os lançamentos "
                       "de ajustes da contribuição PIS/Cofins Apurado(M220/M620).",
                       "Lançamento de entrada - chave '11': Não integrada - cancelamento entrada",
                       "Lançamento de serviço - chave '13': Não integrada - cancelamento serviço"}));
  EXPECT_EQ(wLog.Count(), 1);
  EXPECT_EQ(Conta("SELECT COUNT(*) FROM TOL_OKA_EMP_TAJUENTAPUPCM220620"), 0);
  // the rows leave the review objects only
  EXPECT_EQ(wEnt->RecordCount() + wSai->RecordCount() + wSer->RecordCount(), 0);
  EXPECT_EQ(Conta("SELECT COUNT(*) FROM OKA_EMP_TMOVENT"), 2);
}

TEST_F(CancelamentoImportados, ZeroingIsOptionalWhileInstallmentsLinksAndSNRowsAlwaysGo) {
  struct TCaso {
    bool Zera;
    const char* Valor;
  };
  for (const TCaso c : {TCaso{false, "100"}, TCaso{true, "0"}}) {
    SCOPED_TRACE(c.Zera);
    Exec("DELETE FROM OKA_EMP_TMOVSER");
    Exec("DELETE FROM OKA_EMP_TMOVSERITENS");
    Exec("INSERT INTO OKA_EMP_TMOVSER (BDCODEMP, BDCHAVE, BDNUMDOCINI, BDCODSITNF, BDTIPLAN, BDVALORNOTA) "
         "VALUES (1, 20, '1', 0, 1, 100)");
    Exec("INSERT INTO OKA_EMP_TMOVSERITENS (BDCODEMP, BDCHAVE, BDORDEM, BDCODNAT, BDCODATVM, BDVLRCONTAB) "
         "VALUES (1, 20, 1, '1933000', 4, 100)");
    Exec("INSERT INTO OKA_EMP_TMOVSERPAR (BDCODEMP, BDCHAVE, BDORDEMPAR, BDVALORPAR) VALUES (1, 20, 1, 100)");
    Exec("INSERT INTO TOL_OKA_EMP_TMOVSER (BDCODEMP, BDCHAVE, BDCHAVESER) VALUES (1, 900, 20)");
    Exec("INSERT INTO TOL_OKA_EMP_TMOVRATSER (BDCODEMP, BDCHAVE, BDCHAVELAN) VALUES (1, 901, 20)");
    Exec("INSERT INTO OKA_EMP_TMOVSERSN (BDCODEMP, BDCHAVE, BDORDEM, BDCHAVESN, BDVLRBASE) VALUES (1, 20, 1, 1, 100)");
    TDAOFactory* wSer = Revisao("OKA_EMP_TMOVSER", "Lançamentos de serviço cancelados", "20");
    TProcessosAuxiliaresImportacaoNFSE::AtualizaLancamentosCancelamentos(FDono.get(), {wSer}, c.Zera, nullptr);
    EXPECT_EQ(Conta("SELECT BDCODSITNF FROM OKA_EMP_TMOVSER WHERE BDCHAVE = 20"), 2);
    EXPECT_EQ(FBanco.Conexao().ValorSQL("SELECT BDVALORNOTA FROM OKA_EMP_TMOVSER").AsString(), c.Valor);
    EXPECT_EQ(FBanco.Conexao().ValorSQL("SELECT BDVLRCONTAB FROM OKA_EMP_TMOVSERITENS").AsString(), c.Valor);
    EXPECT_EQ(Conta("SELECT BDCODATVM FROM OKA_EMP_TMOVSERITENS"), 4);  // codes are never zeroed
    EXPECT_EQ(Conta("SELECT COUNT(*) FROM OKA_EMP_TMOVSERPAR") + Conta("SELECT COUNT(*) FROM TOL_OKA_EMP_TMOVSER") +
                  Conta("SELECT COUNT(*) FROM TOL_OKA_EMP_TMOVRATSER"),
              0);
    // No Simples Nacional base is left for a cancelled note.
    EXPECT_EQ(Conta("SELECT COUNT(*) FROM OKA_EMP_TMOVSERSN"), 0);
  }
  // an object held only in memory is emptied without touching the database
  TDAOFactory* wMem = TDAOFactory::Create(FDono.get(), "dmYKEmpresaConsulta", "tbX", "OKA_EMP_TMOVSAI", 0, tpMemory, "");
  Exec("INSERT INTO OKA_EMP_TMOVSAI (BDCODEMP, BDCHAVE, BDNUMDOCINI, BDCODSITNF) VALUES (1, 30, '1', 0)");
  wMem->CommandText("select BDCODEMP, BDCHAVE, BDDATACANC from OKA_EMP_TMOVSAI");
  wMem->SetDescricaoTreeViewImportacao("Lançamentos de saída cancelados");
  TProcessosAuxiliaresImportacaoNFE::AtualizaLancamentosCancelamentos(FDono.get(), {wMem}, true, nullptr, nullptr);
  EXPECT_EQ(wMem->RecordCount(), 0);
  EXPECT_EQ(Conta("SELECT BDCODSITNF FROM OKA_EMP_TMOVSAI WHERE BDCHAVE = 30"), 0);
}

}  // namespace
}  // namespace escrita
