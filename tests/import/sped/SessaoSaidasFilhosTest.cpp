// The staged children of exits follow their exit at the commit of the exits' session: a SPED file of
// passenger tickets (D400 to D420: each ticket an exit, with its summary row, municipality values
// and, for one, a D411 line, all staged in the run's session and copied by their own managers),
// confirmed by the review without a screen. In one session a ticket with a notice that does not hold
// it (as the server's check records one), a ticket the review holds back, and a clean one: the two
// stored have all their rows, the held one keeps all its staged rows and, mended and imported again,
// is stored whole. Twice and for another company; ledger and orphan checks after each run.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "BilhetesSaidasTeste.h"
#include "ExecucaoSpedTeste.h"
#include "import/framework/uUtilImportacao_Padrao_YK_Treeview.h"
#include "import/framework/uUtilImportacao_Variantes_Treeview.h"
#include "import/sped/uImportacaoSpedMGR.h"
#include "platform/kvt/PackagesUtil.h"
#include "platform/kvt/controles/Edit_Codigo_Search_KVT.h"
#include "platform/kvt/controles/MaskEdit_Search.h"
#include "platform/kvt/dao/Conexao.h"
#include "platform/kvt/dao/DAOFactory.h"
#include "platform/rtl/Component.h"
#include "platform/rtl/SysUtils.h"

namespace escrita {
namespace SessaoSaidasFilhosTest_ {

// The SPED review as the host confirms it, whose check (after the module's) records a notice of
// the session for ticket FAviso, as the server's check records a CT-e without cities (code 196, a
// notice that does not hold the exit), and holds ticket FRetido back (its staged exit marked
// inconsistent); a negative FRetido holds every exit of the session. 0 marks nothing.
class TRevisaoBilhetesMarcados : public TUtilImportacao_Sped_Treeview {
  KVT_CLASS(TRevisaoBilhetesMarcados, TUtilImportacao_Sped_Treeview)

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
      d->Conexao().ExecSQL("INSERT INTO OKA_INCON_TMOVSAI (BDSESSAO, BDCODEMP, BDCHAVE, BDCODINCONSISTENCIA, BDTIPOINCON) "
                           "SELECT BDSESSAO, BDCODEMP, BDCHAVE, 196, 20 FROM TMP_OKA_EMP_TMOVSAI_TEMP WHERE BDSESSAO = " +
                           S + " AND BDNUMDOCINI = " + std::to_string(FAviso));
      d->Conexao().ExecSQL("UPDATE TMP_OKA_EMP_TMOVSAI_TEMP SET BDINCONSISTENTE = 1 WHERE BDSESSAO = " + S +
                           (FRetido < 0 ? std::string() : " AND BDNUMDOCINI = " + std::to_string(FRetido)));
    }
  }
};

class SessaoSaidasFilhos : public teste::TExecucaoSpedTeste {
protected:
  SessaoSaidasFilhos() : TExecucaoSpedTeste("sped-filhos-saidas") {}

  void SetUp() override {
    RegisterComponentClass<TRevisaoBilhetesMarcados>();
    TPackagesUtil::RegistraTela(teste::cTelaRevisaoSped,
                                ManipuladorConfirmacaoSemTela("TRevisaoBilhetesMarcados", &FRetidas));
    SQL("INSERT INTO TCIDADE (BDCODCID, BDNOMCID, BDCODUF, BDCODIBGE) VALUES (77, 'Campinas', 26, 3509502)");
    teste::EmpresasSpedTeste(Con(), true);
    SQL("INSERT INTO TTERCEIRO (BDCODTER, BDNOMETER, BDCGCTER, BDCODCID) VALUES (45, 'Consumidor final', "
        "'11.222.333/0001-81', 3550308)");
    teste::NaturezasSpedTeste(Con(), {5357000, 5949000});
    if (Con().ValorSQL("SELECT COUNT(*) FROM OKA_BASE_TTABMODELOLAN WHERE BDMODELO = 13").AsInteger() == 0)
      SQL("INSERT INTO OKA_BASE_TTABMODELOLAN (BDMODELO, BDMODELOSTR) VALUES (13, '13')");
  }
  void TearDown() override {
    TRevisaoBilhetesMarcados::FAviso = TRevisaoBilhetesMarcados::FRetido = 0;
    FRevisao.Registra();
    TClassRegistry::UnRegisterClass(TRevisaoBilhetesMarcados::StaticClassName());
  }

  // An attended run of March 2024 with every option on, participant 45 for model documents; the
  // review above confirms without a screen.
  void Importa(int prEmp, const std::vector<std::string>& prLinhas, int prAviso, int prRetido) {
    TRevisaoBilhetesMarcados::FAviso = prAviso;
    TRevisaoBilhetesMarcados::FRetido = prRetido;
    FRetidas.clear();
    teste::ExecutaSpedAssistida(*ImportadorMarco(prEmp, Grava(prLinhas), {"FEditckLancamentoProduto"}));
  }

  std::vector<std::string> Guardados(int prEmp) { return teste::BilhetesGuardadosTeste(Con(), prEmp); }

  // The rows staged for ticket prNumero of company prEmp: exit, summary rows, municipality values.
  std::string Encenados(int prEmp, int prNumero) {
    const std::string W = " X JOIN TMP_OKA_EMP_TMOVSAI_TEMP H ON (H.BDSESSAO = X.BDSESSAO AND H.BDCODEMP = X.BDCODEMP "
                          "AND H.BDCHAVE = X.BDCHAVE) WHERE H.BDCODEMP = " +
                          std::to_string(prEmp) + " AND H.BDNUMDOCINI = " + std::to_string(prNumero);
    std::string w;
    for (const char* t : {"TMP_OKA_EMP_TMOVSAI_TEMP", "TMP_OKA_EMP_TMOVSAIITENS_TEMP", "TMP_OKA_EMP_TD400SAI_TEMP",
                          "TMP_OKA_EMP_TD420SAI_TEMP"})
      w += (w.empty() ? "" : " ") + std::to_string(Con().ValorSQL("SELECT COUNT(*) FROM " + std::string(t) + W).AsInteger());
    return w;
  }
  int Contagem(const std::string& prSQL) { return Con().ValorSQL(prSQL).AsInteger(); }
};

}  // namespace SessaoSaidasFilhosTest_
}  // namespace escrita

using namespace escrita;
using namespace escrita::SessaoSaidasFilhosTest_;

// Ticket 1 clean, ticket 2 with a notice that does not hold it, ticket 3 held back: 1 and 2 are
// stored with their summary row, municipality values (shared by the three: 3's share stays with
// it) and D411 line; 3 keeps its staged exit, item and rows. Imported again mended (3 alone), 3 is
// stored whole. The same for company 4, whose books the first company's runs leave alone.
TEST_F(SessaoSaidasFilhos, AStoredExitTakesAllItsStagedRowsAndAHeldOneKeepsThemUntilStoredWhole) {
  const std::vector<std::string> wAntes = {"1 itens 100 D400 100 D420 77|100|100|12 D411 901",
                                           "2 itens 50 D400 50 D420 77|50|50|6 D411 "};
  const std::vector<std::string> wDepois = {wAntes[0], wAntes[1], "3 itens 50 D400 50 D420 77|50|50|6 D411 "};
  for (const auto& [wEmp, wCNPJ] : std::vector<std::pair<int, std::string>>{{1, "12345678000195"}, {4, "98765432000198"}}) {
    SCOPED_TRACE(wEmp);
    Importa(wEmp, teste::ArquivoBilhetesTeste(wCNPJ, {{1, "100,00"}, {2, "50,00"}, {3, "50,00"}}, "200,00", "200,00|200,00|24,00"), 2,
            3);
    EXPECT_EQ(Guardados(wEmp), wAntes);
    EXPECT_EQ(Encenados(wEmp, 3), "1 1 1 1");
    EXPECT_EQ(Encenados(wEmp, 1) + "/" + Encenados(wEmp, 2), "0 0 0 0/0 0 0 0");
    teste::ConfereLivrosSped(Con());
    // Mended: the held ticket again, alone in its summary, nothing marked.
    Importa(wEmp, teste::ArquivoBilhetesTeste(wCNPJ, {{3, "50,00"}}, "50,00", "50,00|50,00|6,00"), 0, 0);
    EXPECT_EQ(Guardados(wEmp), wDepois);
    EXPECT_TRUE(FRetidas.empty()) << ::testing::PrintToString(FRetidas);
    teste::ConfereLivrosSped(Con());
  }
  EXPECT_EQ(Guardados(1), wDepois);
}

// Every ticket of the run held back: nothing is stored, and each keeps its staged exit, item and
// rows (the shared municipality row too) until the mended file stores the three whole; the ledger,
// the links and the documents' rows agree after each run, and another company's runs give the same.
TEST_F(SessaoSaidasFilhos, ARunWhoseEveryExitIsHeldStoresNothingAndKeepsEveryStagedRow) {
  const std::vector<std::string> wGuardados = {"1 itens 100 D400 100 D420 77|100|100|12 D411 901",
                                               "2 itens 50 D400 50 D420 77|50|50|6 D411 ",
                                               "3 itens 50 D400 50 D420 77|50|50|6 D411 "};
  for (const auto& [wEmp, wCNPJ] : std::vector<std::pair<int, std::string>>{{1, "12345678000195"}, {4, "98765432000198"}}) {
    SCOPED_TRACE(wEmp);
    const auto wArquivo =
        teste::ArquivoBilhetesTeste(wCNPJ, {{1, "100,00"}, {2, "50,00"}, {3, "50,00"}}, "200,00", "200,00|200,00|24,00");
    Importa(wEmp, wArquivo, 0, -1);
    EXPECT_TRUE(Guardados(wEmp).empty()) << ::testing::PrintToString(Guardados(wEmp));
    for (int n : {1, 2, 3}) EXPECT_EQ(Encenados(wEmp, n), "1 1 1 1") << n;
    EXPECT_EQ(Contagem("SELECT COUNT(*) FROM TMP_OKA_EMP_TD411SAI_TEMP T JOIN TMP_OKA_EMP_TMOVSAI_TEMP H ON "
                       "(H.BDSESSAO = T.BDSESSAO AND H.BDCODEMP = T.BDCODEMP AND H.BDCHAVE = T.BDCHAVE) WHERE "
                       "H.BDCODEMP = " + std::to_string(wEmp) + " AND H.BDNUMDOCINI = 1"),
              1);
    teste::ConfereLivrosSped(Con());
    // Mended: the same file, nothing marked.
    Importa(wEmp, wArquivo, 0, 0);
    EXPECT_EQ(Guardados(wEmp), wGuardados);
    for (int n : {1, 2, 3}) EXPECT_EQ(Encenados(wEmp, n), "0 0 0 0") << n;
    EXPECT_TRUE(FRetidas.empty()) << ::testing::PrintToString(FRetidas);
    teste::ConfereLivrosSped(Con());
  }
  EXPECT_EQ(Guardados(1), wGuardados);
}
