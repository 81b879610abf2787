// What the confirmation of an exits import session leaves behind: a SPED file of passenger
// tickets (D400 to D420: each ticket an exit with its summary row, municipality values and, for
// one, a D411 line, staged in the exits' session and copied by their own managers), confirmed by
// the review without a screen as the host runs it. In one session a clean ticket, one with a notice
// that does not hold it and one held back: after the confirmation no staged row of the exits'
// registry is left without its staged exit, no finding without its exit; the held ticket keeps its
// rows and, mended and imported again under a new session, is stored once and leaves its old
// session; a second confirmation of the same session copies nothing twice; for two companies, with
// the ledger and orphan checks after each run. A run killed before its confirmation leaves nothing
// behind: the next run stores what a clean run stores, while a live run's rows stay.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <tuple>
#include <vector>

#include "BilhetesSaidasTeste.h"
#include "ExecucaoSpedTeste.h"
#include "import/framework/uImportacaoPadraoYK.h"
#include "import/framework/uUtilImportacao_Padrao_YK_Treeview.h"
#include "import/framework/uUtilImportacao_Variantes_Treeview.h"
#include "import/nfe/FachadaNFeTeste.h"
#include "import/nfe/NotasDevolucaoTeste.h"
#include "import/sped/uImportacaoSpedMGR.h"
#include "platform/kvt/PackagesUtil.h"
#include "platform/kvt/controles/Edit_Codigo_Search_KVT.h"
#include "platform/kvt/controles/MaskEdit_Search.h"
#include "platform/kvt/dao/Conexao.h"
#include "platform/kvt/dao/DAOFactory.h"
#include "platform/rtl/Component.h"
#include "platform/rtl/SysUtils.h"
#include "support/CenarioLivros.h"

namespace escrita {
namespace SessaoSaidasRestosTest_ {

// The SPED review as the host confirms it, whose check (after the module's) records a notice of
// the session for ticket FAviso (as the server records a CT-e without cities: code 196, a notice
// that does not hold the exit) and holds ticket FRetido back (its staged exit marked inconsistent,
// with a finding of its own, code 148), each once. 0 marks nothing.
class TRevisaoRestosSaidas : public TUtilImportacao_Sped_Treeview {
  KVT_CLASS(TRevisaoRestosSaidas, TUtilImportacao_Sped_Treeview)

public:
  using TUtilImportacao_Sped_Treeview::TUtilImportacao_Sped_Treeview;
  static inline int FAviso = 0;
  static inline int FRetido = 0;

protected:
  void GetAposInconsistencia() override {
    TUtilImportacao_Sped_Treeview::GetAposInconsistencia();
    for (TDAOFactory* d : GetListaDAO()) {
      if (!d || !d->GetHugeFileForTpIntegracao() || !d->ClassNameIs("TLancamentoSaidaMGR")) continue;
      const std::string S = std::to_string(d->GetSessaoImp());
      for (const auto& [wCodigo, wTipo, wNumero] : {std::tuple{196, 20, FAviso}, std::tuple{148, 1, FRetido}})
        d->Conexao().ExecSQL(
            "INSERT INTO OKA_INCON_TMOVSAI (BDSESSAO, BDCODEMP, BDCHAVE, BDCODINCONSISTENCIA, BDTIPOINCON) SELECT "
            "BDSESSAO, BDCODEMP, BDCHAVE, " + std::to_string(wCodigo) + ", " + std::to_string(wTipo) +
            " FROM TMP_OKA_EMP_TMOVSAI_TEMP WHERE BDSESSAO = " + S + " AND BDNUMDOCINI = " + std::to_string(wNumero) +
            " AND NOT EXISTS (SELECT 1 FROM OKA_INCON_TMOVSAI I WHERE I.BDSESSAO = " + S + " AND I.BDCODINCONSISTENCIA = " +
            std::to_string(wCodigo) + " AND I.BDCHAVE = TMP_OKA_EMP_TMOVSAI_TEMP.BDCHAVE)");
      d->Conexao().ExecSQL("UPDATE TMP_OKA_EMP_TMOVSAI_TEMP SET BDINCONSISTENTE = 1 WHERE BDSESSAO = " + S +
                           " AND BDNUMDOCINI = " + std::to_string(FRetido));
    }
  }
};

class SessaoSaidasRestos : public teste::TExecucaoSpedTeste {
protected:
  SessaoSaidasRestos() : TExecucaoSpedTeste("sped-restos-saidas") {}

  void SetUp() override {
    RegisterComponentClass<TRevisaoRestosSaidas>();
    Confirmacoes(1);
    SQL("INSERT INTO TCIDADE (BDCODCID, BDNOMCID, BDCODUF, BDCODIBGE) VALUES (77, 'Campinas', 26, 3509502)");
    teste::EmpresasSpedTeste(Con(), true);
    SQL("INSERT INTO TTERCEIRO (BDCODTER, BDNOMETER, BDCGCTER, BDCODCID) VALUES (45, 'Consumidor final', "
        "'11.222.333/0001-81', 3550308)");
    teste::NaturezasSpedTeste(Con(), {5357000, 5949000});
    if (Con().ValorSQL("SELECT COUNT(*) FROM OKA_BASE_TTABMODELOLAN WHERE BDMODELO = 13").AsInteger() == 0)
      SQL("INSERT INTO OKA_BASE_TTABMODELOLAN (BDMODELO, BDMODELOSTR) VALUES (13, '13')");
  }
  void TearDown() override {
    TRevisaoRestosSaidas::FAviso = TRevisaoRestosSaidas::FRetido = 0;
    FRevisao.Registra();
    TClassRegistry::UnRegisterClass(TRevisaoRestosSaidas::StaticClassName());
  }

  // The review opens once and confirms prVezes times the same session (the same nodes).
  void Confirmacoes(int prVezes) {
    TManipuladorTela wConfirma = ManipuladorConfirmacaoSemTela("TRevisaoRestosSaidas", &FRetidas);
    TPackagesUtil::RegistraTela(teste::cTelaRevisaoSped, [wConfirma, prVezes](const TPedidoTela& p) {
      for (int i = 0; i < prVezes; ++i) wConfirma(p);
    });
  }

  // An attended run of March 2024 with every option on, participant 45 for model documents.
  void Importa(int prEmp, const std::vector<std::string>& prLinhas, int prAviso, int prRetido) {
    TRevisaoRestosSaidas::FAviso = prAviso;
    TRevisaoRestosSaidas::FRetido = prRetido;
    FRetidas.clear();
    teste::ExecutaSpedAssistida(*ImportadorMarco(prEmp, Grava(prLinhas), {"FEditckLancamentoProduto"}));
  }

  std::vector<std::string> Restos(int prEmp) { return teste::RestosSessaoSaidasTeste(Con(), prEmp); }

  std::vector<std::string> Guardados(int prEmp) { return teste::BilhetesGuardadosTeste(Con(), prEmp); }
};

// The NF-e command's run ("escrita importar nfe": the facade, unattended, its review confirming) over
// the scenario kit's companies.
class SessaoSaidasRestosNFe : public teste::TCenarioNFeTeste {
protected:
  void ImportaNFe(int prEmp, const std::string& prTexto) { TCenarioNFeTeste::ImportaNFe(prEmp, {prTexto}); }

  // Company prEmp's stored exits: number, document situation, items' accounting values (one item
// per nature).
  std::vector<std::string> Saidas(int prEmp) {
    return teste::LinhasSpedTeste(
        Con(), "SELECT CAST(S.BDNUMDOCINI AS INTEGER), COALESCE(S.BDCODSITNF, 0), (SELECT LIST(CAST(I.BDVLRCONTAB AS "
               "NUMERIC(18,2))) FROM OKA_EMP_TMOVSAIITENS I WHERE I.BDCODEMP = S.BDCODEMP AND I.BDCHAVE = S.BDCHAVE) "
               "FROM OKA_EMP_TMOVSAI S WHERE S.BDCODEMP = " + std::to_string(prEmp) + " ORDER BY 1");
  }
  // Every finding of exits of company prEmp, whatever exit it names (none included).
  int64_t Achados(int prEmp) {
    return Con().ValorSQL("SELECT COUNT(*) FROM OKA_INCON_TMOVSAI WHERE BDCODEMP = " + std::to_string(prEmp)).AsInt64Def();
  }
};

}  // namespace SessaoSaidasRestosTest_
}  // namespace escrita

using namespace escrita;
using namespace escrita::SessaoSaidasRestosTest_;

// Ticket 1 clean, ticket 2 with a notice, ticket 3 held back with a finding: 1 and 2 are stored
// and leave nothing staged (their summary, municipality and D411 rows, their notice); 3 keeps its
// staged exit, item, summary and municipality rows and its finding. Mended and imported again (3
// alone, a new session), 3 is stored once and nothing of either session stays. The review run
// once, then confirming the same session twice; for companies 1 and 4, the second company's runs
// leaving the first's books alone.
TEST_F(SessaoSaidasRestos, AConfirmationLeavesStagedOnlyTheHeldExitWhichLeavesOnceStoredMended) {
  const std::vector<std::string> wAntes = {"1 itens 100 D400 100 D420 77|100|100|12 D411 901",
                                           "2 itens 50 D400 50 D420 77|50|50|6 D411 "};
  const std::vector<std::string> wDepois = {wAntes[0], wAntes[1], "3 itens 50 D400 50 D420 77|50|50|6 D411 "};
  const std::vector<std::string> wRetido = {
      "TMP_OKA_EMP_TD400SAI_TEMP 3: 1", "TMP_OKA_EMP_TD420SAI_TEMP 3: 1", "TMP_OKA_EMP_TMOVSAIITENS_TEMP 3: 1",
      "TMP_OKA_EMP_TMOVSAI_TEMP 3: 1", "OKA_INCON_TMOVSAI 3: 1"};
  struct TCaso {
    int FEmp;
    const char* FCNPJ;
    int FConfirmacoes;
  };
  for (const TCaso& c : {TCaso{1, "12345678000195", 1}, TCaso{4, "98765432000198", 2}}) {
    SCOPED_TRACE(c.FEmp);
    Confirmacoes(c.FConfirmacoes);
    Importa(c.FEmp, teste::ArquivoBilhetesTeste(c.FCNPJ, {{1, "100,00"}, {2, "50,00"}, {3, "50,00"}}, "200,00", "200,00|200,00|24,00"),
            2, 3);
    EXPECT_EQ(Guardados(c.FEmp), wAntes);
    EXPECT_EQ(Restos(c.FEmp), wRetido);
    teste::ConfereLivrosSped(Con());
    // Mended: the held ticket again, alone in its summary, nothing marked, under a new session.
    Importa(c.FEmp, teste::ArquivoBilhetesTeste(c.FCNPJ, {{3, "50,00"}}, "50,00", "50,00|50,00|6,00"), 0, 0);
    EXPECT_EQ(Guardados(c.FEmp), wDepois);
    EXPECT_EQ(Restos(c.FEmp), std::vector<std::string>{});
    EXPECT_TRUE(FRetidas.empty()) << ::testing::PrintToString(FRetidas);
    teste::ConfereLivrosSped(Con());
  }
  EXPECT_EQ(Guardados(1), wDepois);
}

// A run of company 1 killed after its rows were flushed, before its review, its connection gone; a
// run of company 4 stopped at the same point but still attached. The staged rows are the connection's own: the killed run leaves
// none behind, nor a finding in any table of findings, and the next run of company 1 stores exactly
// what a clean run stores; the attached run keeps its staged rows. Once it is gone, a run of company
// 4 on a new connection stores company 4's tickets once.
TEST_F(SessaoSaidasRestos, AKilledRunLeavesNothingBehindAndNeverTouchesALiveRunsRows) {
  const std::vector<std::string> wLimpa = {"1 itens 100 D400 100 D420 77|100|100|12 D411 901",
                                           "2 itens 50 D400 50 D420 77|50|50|6 D411 ",
                                           "3 itens 50 D400 50 D420 77|50|50|6 D411 "};
  auto wArquivo = [](const char* prCNPJ) {
    return teste::ArquivoBilhetesTeste(prCNPJ, {{1, "100,00"}, {2, "50,00"}, {3, "50,00"}}, "200,00",
                                       "200,00|200,00|24,00");
  };
  auto wEncenadas = [](TConexaoBanco& prCon, int prEmp) {
    return prCon.ValorSQL("SELECT COUNT(*) FROM TMP_OKA_EMP_TMOVSAI_TEMP WHERE BDCODEMP = " + std::to_string(prEmp))
        .AsInt64Def();
  };
  // Every row of company prEmp in the tables of findings of the import sessions.
  auto wAchados = [this](int prEmp) {
    int64_t n = 0;
    for (const auto& t : Con().ConsultaSQL(
             "SELECT TRIM(R.RDB$RELATION_NAME) FROM RDB$RELATIONS R WHERE R.RDB$RELATION_NAME STARTING WITH 'OKA_INCON_' "
             "AND (SELECT COUNT(*) FROM RDB$RELATION_FIELDS F WHERE F.RDB$RELATION_NAME = R.RDB$RELATION_NAME AND "
             "F.RDB$FIELD_NAME IN ('BDSESSAO', 'BDCODEMP')) = 2"))
      n += Con().ValorSQL("SELECT COUNT(*) FROM " + t[0].AsString() + " WHERE BDCODEMP = " + std::to_string(prEmp))
               .AsInt64Def();
    return n;
  };
  // Runs that end once their rows are flushed, before their review: each on a connection of its own.
  TPackagesUtil::RegistraTela(teste::cTelaRevisaoSped, [](const TPedidoTela&) {});
  auto wMorta = FBanco.NovaConexao();
  TConexaoBanco::DefineAtual(wMorta.get());
  Importa(1, wArquivo("12345678000195"), 0, 0);
  EXPECT_EQ(wEncenadas(*wMorta, 1), 3);
  auto wViva = FBanco.NovaConexao();
  TConexaoBanco::DefineAtual(wViva.get());
  Importa(4, wArquivo("98765432000198"), 0, 0);
  TConexaoBanco::DefineAtual(&Con());
  wMorta.reset();
  Confirmacoes(1);
  EXPECT_EQ(wAchados(1), 0);

  Importa(1, wArquivo("12345678000195"), 0, 0);
  EXPECT_EQ(Guardados(1), wLimpa);
  EXPECT_EQ(Restos(1), std::vector<std::string>{});
  EXPECT_EQ(wAchados(1), 0);
  EXPECT_EQ(wEncenadas(*wViva, 4), 3);
  EXPECT_EQ(Guardados(4), std::vector<std::string>{});
  teste::ConfereLivrosSped(Con());

  wViva.reset();
  auto wNova = FBanco.NovaConexao();
  TConexaoBanco::DefineAtual(wNova.get());
  Importa(4, wArquivo("98765432000198"), 0, 0);
  TConexaoBanco::DefineAtual(&Con());
  EXPECT_EQ(Guardados(4), wLimpa);
  EXPECT_EQ(Restos(4), std::vector<std::string>{});
  EXPECT_EQ(Guardados(1), wLimpa);
  teste::ConfereLivrosSped(Con());
}

// A sale note imported by the command, imported again, then its cancellation event, for both
// companies: after each run the stored exit is there once (cancelled after the event), nothing of
// the exits' session is left staged and no finding of the company is left, whatever exit it names.
TEST_F(SessaoSaidasRestosNFe, TheCommandsRunsLeaveNothingStagedNorAnyFinding) {
  const std::vector<teste::TLinhaM220> wLinhas = {{"A1", "5102", "1000.00", "01", "1.65", "16.50", "7.60", "76.00"},
                                                  {"B2", "5102", "500.00", "01", "1.65", "8.25", "7.60", "38.00"}};
  for (const auto& [wEmp, wCNPJ] : {std::pair{teste::TCenarioLivros::cEmpresa, "12345678000195"},
                                    std::pair{teste::TCenarioLivros::cEmpresaDestino, "98765432000198"}}) {
    SCOPED_TRACE(wEmp);
    const std::string wNota = teste::NotaM220(wCNPJ, "44555666000262", 501, wLinhas, "1500.00");
    for (const char* wVez : {"primeira", "segunda"}) {
      SCOPED_TRACE(wVez);
      ImportaNFe(wEmp, wNota);
      EXPECT_EQ(Saidas(wEmp), std::vector<std::string>{"501|0|1500.00"});
      EXPECT_EQ(teste::RestosSessaoSaidasTeste(Con(), wEmp), std::vector<std::string>{});
      EXPECT_EQ(Achados(wEmp), 0);
      teste::ConfereLivrosSped(Con());
    }
    ImportaNFe(wEmp, teste::CancelamentoM220(teste::ChaveM220(wCNPJ, 501)));
    EXPECT_EQ(Saidas(wEmp), std::vector<std::string>{"501|2|1500.00"});
    EXPECT_EQ(teste::RestosSessaoSaidasTeste(Con(), wEmp), std::vector<std::string>{});
    EXPECT_EQ(Achados(wEmp), 0);
    teste::ConfereLivrosSped(Con());
  }
}
