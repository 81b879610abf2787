// The quadro classification edit: the key filter, the classification and its parent read from the
// text, and the check against the quadro table of the declaration named by the master edit.

#include <gtest/gtest.h>

#include <string>

#include "platform/kvt/Dialogos.h"
#include "platform/kvt/dao/Conexao.h"
#include "support/BancoTeste.h"
#include "ui/controls/uEdit_Classificacao_YK.h"
#include "ui/controls/uEdit_Codigo_Search_YK.h"

namespace escrita {
namespace uEdit_Classificacao_YKTest {

TEST(EditClassificacaoYK, FiltroDeTeclas) {
  struct TCaso {
    const char* Digitado;
    const char* Esperado;
  };
  const TCaso wCasos[] = {
      {"01..02", "01.02"},  // a second dot in a row is discarded
      {".01", "01"},        // a leading dot is refused
      {"01.a", "01.a"},     // letters pass
      {"01-02", "0102"},    // the hyphen is discarded
      {"01 02", "0102"},    // so is a blank
      {"A[b]_^`z", "Abz"},  // the signs between Z and a are no letters
      {"1ç2", "12"},        // nor is an accented letter
  };
  for (const TCaso& c : wCasos) {
    TEdit_Classificacao_YK wEdit(nullptr);
    wEdit.TypeText(c.Digitado);
    EXPECT_EQ(wEdit.Text(), c.Esperado) << c.Digitado;
  }
  TEdit_Classificacao_YK wEdit(nullptr);
  char32_t wTecla = VK_BACK;
  wEdit.KeyPress(wTecla);
  EXPECT_EQ(wTecla, static_cast<char32_t>(VK_BACK));
  wEdit.SetText("01. ");
  wTecla = U'.';
  wEdit.KeyPress(wTecla);
  EXPECT_EQ(wTecla, 0u) << "the trimmed text already ends with a dot";
}

TEST(EditClassificacaoYK, ClassificacaoEAnterior) {
  struct TCaso {
    const char* Texto;
    const char* Classificacao;
    const char* Anterior;
  };
  const TCaso wCasos[] = {
      {"01.02.03", "01.02.03", "01.02"},
      {"01.02.", "01.02", "01"},
      {"01", "01", ""},
      {"01.02 Saídas", "01.02", "01.02"},
      {" 01", "", ""},
      {"", "", ""},
  };
  for (const TCaso& c : wCasos) {
    TEdit_Classificacao_YK wEdit(nullptr);
    wEdit.SetClassificacao(c.Texto);
    EXPECT_EQ(wEdit.getClassificacao(), c.Classificacao) << c.Texto;
    EXPECT_EQ(wEdit.GetClassificacaoAnterior(), c.Anterior) << c.Texto;
  }
  TEdit_Classificacao_YK wEdit(nullptr);
  wEdit.SetText("01");
  wEdit.Mascara();
  EXPECT_EQ(wEdit.Text(), "");
  EXPECT_EQ(wEdit.Width(), 10 * 7 + 6);
}

// A quadro screen: the code edit of the declaration's type and the classification edit below it.
struct TTelaQuadro {
  TEdit_Codigo_Search_YK Conf{nullptr};
  TEdit_Codigo_Search_YK Codigo{nullptr};
  TEdit_Classificacao_YK Classificacao{nullptr};

  explicit TTelaQuadro(TTypeCodeYK prTipo) {
    Codigo.SetTipoCodigoYK(prTipo);
    Codigo.SetEditMaster(&Conf);
    Classificacao.SetEditMaster(&Codigo);
  }
  // Types the quadro code and the classification and leaves the edit; answers the message shown
  // ("" when none) and whether the edit is left inconsistent.
  std::string Sai(const std::string& prCodigo, const std::string& prClassificacao, bool& prInconsistente) {
    TRespondedorRoteiro wResp;
    TInstalaRespondedor wInst(wResp);
    Codigo.SetText(prCodigo);
    Classificacao.SetText(prClassificacao);
    Classificacao.Search();
    prInconsistente = Classificacao.GetInconsistente();
    return wResp.Dialogos().empty() ? std::string() : wResp.Dialogos().back().FMensagem;
  }
};

TEST(EditClassificacaoYK, TituloExigidoPorDeclaracao) {
  teste::TBancoTeste wBanco;
  bool wInc = false;
  // IPI needs the title quadro above a subordinate one.
  TTelaQuadro wIPI(tcConfIPIQuadro);
  EXPECT_EQ(wIPI.Sai("", "01.03", wInc), "Não existe quadro do tipo título para este quadro subordinado!");
  EXPECT_TRUE(wInc);
  EXPECT_EQ(wIPI.Sai("", "01", wInc), "") << "a top-level quadro needs no title";
  EXPECT_FALSE(wInc);
  wBanco.Conexao().ExecSQL(
      "insert into OKA_BASE_TCONFIPIQ (BDCODQIPI, BDDESCQIPI, BDCLASSIFICACAO, BDTIPO) values (1, 'Débitos', '01', 0)");
  EXPECT_EQ(wIPI.Sai("", "01.03", wInc), "");
  EXPECT_FALSE(wInc);

  // GIA-SP and the SPED worksheet do not.
  TTelaQuadro wGIASP(tcConfGIASPQuadro);
  EXPECT_EQ(wGIASP.Sai("", "01.03", wInc), "");
  EXPECT_FALSE(wInc);
  TTelaQuadro wSped(tcConfICMSSPEDQuadro);
  EXPECT_EQ(wSped.Sai("", "01.03", wInc), "");

  // A master of a type without quadro table, or no master, checks nothing.
  TTelaQuadro wOutro(tcConfGIARJQuadro);  // GIA-RJ has no classification check
  EXPECT_EQ(wOutro.Sai("", "01.03", wInc), "");
  EXPECT_FALSE(wInc);
  TEdit_Classificacao_YK wSolto(nullptr);
  wSolto.SetText("01.03");
  wSolto.Search();
  EXPECT_FALSE(wSolto.GetInconsistente());
}

TEST(EditClassificacaoYK, ClassificacaoRepetida) {
  teste::TBancoTeste wBanco;
  auto& c = wBanco.Conexao();
  c.ExecSQL("insert into OKA_BASE_TCONFCIAPQ (BDCODQCIAP, BDDESCQCIAP, BDCLASSIFICACAO, BDTIPO) values (1, 'Créditos', '02', 0)");
  c.ExecSQL("insert into OKA_BASE_TCONFCIAPQ (BDCODQCIAP, BDDESCQCIAP, BDCLASSIFICACAO, BDTIPO) values (2, 'Bens', '02.01', 1)");
  bool wInc = false;
  TTelaQuadro wCIAP(tcConfCIAPQuadro);
  EXPECT_EQ(wCIAP.Sai("3", "02.01", wInc), "Classificação já cadastrada em outro quadro do CIAP!");
  EXPECT_TRUE(wInc);
  EXPECT_EQ(wCIAP.Sai("", "02.01", wInc), "Classificação já cadastrada em outro quadro do CIAP!") << "a new quadro";
  EXPECT_EQ(wCIAP.Sai("2", "02.01", wInc), "") << "re-saving the quadro that holds it";
  EXPECT_FALSE(wInc);
  EXPECT_EQ(wCIAP.Sai("3", "02.02", wInc), "");

  // The state form: a GIA-SP quadro, its own code left out.
  c.ExecSQL("insert into OKA_ESTADOS_TCONFGIASPQ (BDCODQUADRO, BDDESCQUADRO, BDCLASSIFICACAO, BDTIPO) values (7, 'Saídas', '05', 0)");
  TTelaQuadro wGIASP(tcConfGIASPQuadro);
  EXPECT_EQ(wGIASP.Sai("8", "05", wInc), "Classificação já cadastrada em outro Quadro da GIA SP!");
  EXPECT_EQ(wGIASP.Sai("7", "05", wInc), "");

  // DAMEF is kept in a state-based table but asked in the federal form, and needs its title.
  TTelaQuadro wDAMEF(tcConfDAMEFQuadro);
  EXPECT_EQ(wDAMEF.Sai("1", "03.01", wInc), "Não existe quadro do tipo título para este quadro subordinado!");
  c.ExecSQL("insert into OKA_BASE_TCONFDAMEFQ (BDCODQDAMEF, BDDESCQDAMEF, BDCLASSIFICACAO, BDTIPO) values (1, 'Título', '03', 0)");
  EXPECT_EQ(wDAMEF.Sai("2", "03", wInc), "Classificação já cadastrada em outro quadro do Damef!");
  EXPECT_EQ(wDAMEF.Sai("1", "03", wInc), "");

  // Tocantins has no class of its own.
  c.ExecSQL("insert into OKA_ESTADOS_TCONFGIATOQ (BDCODQUADRO, BDDESCQUADRO, BDCLASSIFICACAO, BDTIPO) values (4, 'Entradas', '01', 0)");
  TTelaQuadro wTO(tcConfGIATOQuadro);
  EXPECT_EQ(wTO.Sai("5", "01", wInc), "Classificação já cadastrada em outro Quadro da GIA TO!");
}

TEST(EditClassificacaoYK, DaconPorConfiguracaoSemOProprioQuadro) {
  teste::TBancoTeste wBanco;
  auto& c = wBanco.Conexao();
  c.ExecSQL("insert into OKA_BASE_TCONFDACONQ (BDCODQDACON, BDDESCQDACON, BDCLASSIFICACAO, BDTIPO, BDCODCONFDACON) "
            "values (1, 'Receitas', '01', 0, 3)");
  bool wInc = false;
  TTelaQuadro wDacon(tcConfDACONQuadro);
  wDacon.Conf.SetText("3");
  EXPECT_EQ(wDacon.Sai("2", "01", wInc), "Classificação já cadastrada em outro quadro do Dacon!");
  EXPECT_TRUE(wInc);
  EXPECT_EQ(wDacon.Sai("1", "01", wInc), "") << "re-saving the quadro with its own classification";
  EXPECT_FALSE(wInc);
  wDacon.Conf.SetText("4");
  EXPECT_EQ(wDacon.Sai("2", "01", wInc), "") << "another configuration";
  EXPECT_EQ(wDacon.Sai("2", "01.01", wInc), "") << "DACON needs no title";
}

}  // namespace uEdit_Classificacao_YKTest
}  // namespace escrita
