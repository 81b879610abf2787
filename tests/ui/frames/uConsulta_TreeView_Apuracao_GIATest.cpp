// The tree of a generated GIA worksheet: levels read as the user expands them, the grid of the
// selected node, the tree procedure's typed arguments and the dictionary checks.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/kvt/Ambiente.h"
#include "platform/kvt/dao/Conexao.h"
#include "platform/kvt/dao/SQLMGR.h"
#include "platform/rtl/StrUtils.h"
#include "platform/rtl/StringList.h"
#include "platform/vcl/ComCtrls.h"
#include "support/BancoTeste.h"
#include "ui/frames/uConsulta_TreeView_Apuracao_GIA.h"

namespace escrita {
namespace uConsulta_TreeView_Apuracao_GIATest {

// A declaration of test: header, result and per-nature rows, quadros, and its tree procedure
// (quadro rows with their kind, field rows with their value, or the nature's value when a nature is
// given).
void CriaDeclaracao(TConexaoBanco& prCon) {
  prCon.ExecSQL("create table OKA_EMP_TGIATTGER (BDCODEMP integer not null, BDCODPERIODO integer not null, "
                "BDREFERENCIA integer not null, primary key (BDCODEMP, BDCODPERIODO, BDREFERENCIA))");
  prCon.ExecSQL("create table OKA_EMP_TGIATTGERREG (BDCODEMP integer, BDCODPERIODO integer, BDREFERENCIA integer, "
                "BDNUMCAMPO integer, BDCODQUADRO integer, BDVALOR numeric(18,4))");
  prCon.ExecSQL("create table OKA_EMP_TGIATTGERNAT (BDCODEMP integer, BDCODPERIODO integer, BDREFERENCIA integer, "
                "BDCODNAT integer, BDNUMCAMPO integer, BDCODQUADRO integer, BDVALOR numeric(18,4), BDPREFIXONAT "
                "integer)");
  prCon.ExecSQL("create table OKA_ESTADOS_TCONFGIATTQ (BDCODQUADRO integer not null primary key, BDCLASSIFICACAO "
                "varchar(20), BDDESCQUADRO varchar(60), BDTIPO integer)");
  prCon.ExecSQL(
      "create procedure SP_TREEVIEW_GIATT (PCODEMP integer, PREFINI integer, PREFFIM integer, PCODPERIODO integer, "
      "PCLASSIFICACAO varchar(20), PGERAL integer, PCODQUADRO integer, PCODNAT integer) returns (BDCODEMP integer, "
      "BDCODPERIODO integer, BDREFERENCIA integer, BDCODQUADRO integer, BDCLASSIFICACAO varchar(20), BDTIPO integer, "
      "BDNUMCAMPO integer, BDDESCRICAO varchar(100), BDVALOR numeric(18,4)) as begin "
      "for select g.BDCODEMP, g.BDCODPERIODO, g.BDREFERENCIA, q.BDCODQUADRO, q.BDCLASSIFICACAO, q.BDTIPO, "
      "q.BDDESCQUADRO from OKA_EMP_TGIATTGER g cross join OKA_ESTADOS_TCONFGIATTQ q where g.BDCODEMP = :PCODEMP "
      "and g.BDCODPERIODO = :PCODPERIODO and g.BDREFERENCIA between :PREFINI and :PREFFIM and q.BDCLASSIFICACAO "
      "starting with :PCLASSIFICACAO into :BDCODEMP, :BDCODPERIODO, :BDREFERENCIA, :BDCODQUADRO, :BDCLASSIFICACAO, "
      ":BDTIPO, :BDDESCRICAO do begin BDNUMCAMPO = null; BDVALOR = null; suspend; end "
      "BDTIPO = null; "
      "for select r.BDCODEMP, r.BDCODPERIODO, r.BDREFERENCIA, q.BDCODQUADRO, q.BDCLASSIFICACAO, r.BDNUMCAMPO, "
      "'Campo ' || r.BDNUMCAMPO, iif(:PCODNAT is null, r.BDVALOR, (select sum(n.BDVALOR) from OKA_EMP_TGIATTGERNAT n "
      "where n.BDCODEMP = r.BDCODEMP and n.BDREFERENCIA = r.BDREFERENCIA and n.BDNUMCAMPO = r.BDNUMCAMPO and "
      "n.BDPREFIXONAT = :PCODNAT)) from OKA_EMP_TGIATTGERREG r join OKA_ESTADOS_TCONFGIATTQ q on q.BDCODQUADRO = "
      "r.BDCODQUADRO where r.BDCODEMP = :PCODEMP and r.BDCODPERIODO = :PCODPERIODO and r.BDREFERENCIA between "
      ":PREFINI and :PREFFIM and q.BDCLASSIFICACAO starting with :PCLASSIFICACAO into :BDCODEMP, :BDCODPERIODO, "
      ":BDREFERENCIA, :BDCODQUADRO, :BDCLASSIFICACAO, :BDNUMCAMPO, :BDDESCRICAO, :BDVALOR do suspend; end");
  // Company 5, monthly (period code 7), references 202402 and 202403.
  prCon.ExecSQL("insert into OKA_EMP_TGIATTGER values (5, 7, 202402)");
  prCon.ExecSQL("insert into OKA_EMP_TGIATTGER values (5, 7, 202403)");
  prCon.ExecSQL("insert into OKA_ESTADOS_TCONFGIATTQ values (1, '01', 'Entradas', 0)");
  prCon.ExecSQL("insert into OKA_ESTADOS_TCONFGIATTQ values (2, '01.01', '01.01 - Compras', 1)");
  prCon.ExecSQL("insert into OKA_ESTADOS_TCONFGIATTQ values (3, '02', 'Saídas', 0)");
  prCon.ExecSQL("insert into OKA_EMP_TGIATTGERREG values (5, 7, 202403, 10, 2, 150)");
  prCon.ExecSQL("insert into OKA_EMP_TGIATTGERREG values (5, 7, 202403, 20, 3, 40)");
  prCon.ExecSQL("insert into OKA_EMP_TGIATTGERREG values (5, 7, 202402, 10, 2, 99)");
  prCon.ExecSQL("insert into OKA_EMP_TGIATTGERNAT values (5, 7, 202403, 5102, 10, 2, 100, 5102)");
  prCon.ExecSQL("insert into OKA_EMP_TGIATTGERNAT values (5, 7, 202403, 5405, 10, 2, 50, 5405)");
}

// The screens of two states: the common one and GIA-RJ, whose statements have no order.
class TfrConsultaGIATT : public TfrConsulta_Padrao_TreeView_Apuracao_GIA {
  KVT_CLASS(TfrConsultaGIATT, TfrConsulta_Padrao_TreeView_Apuracao_GIA)
  using TfrConsulta_Padrao_TreeView_Apuracao_GIA::TfrConsulta_Padrao_TreeView_Apuracao_GIA;
};
class TfrConsulta_TreeView_Apuracao_GIARJ : public TfrConsulta_Padrao_TreeView_Apuracao_GIA {
  KVT_CLASS(TfrConsulta_TreeView_Apuracao_GIARJ, TfrConsulta_Padrao_TreeView_Apuracao_GIA)
  using TfrConsulta_Padrao_TreeView_Apuracao_GIA::TfrConsulta_Padrao_TreeView_Apuracao_GIA;
};

class ArvoreGIA : public ::testing::Test {
protected:
  teste::TBancoTeste FBanco;
  bool FDebug = TAmbiente::IsProjectDebug();

  void SetUp() override { CriaDeclaracao(FBanco.Conexao()); }
  void TearDown() override { TAmbiente::SetProjectDebug(FDebug); }

  template <class T>
  std::unique_ptr<T> Tela() {
    std::unique_ptr<T> w(CreateForm<T>(nullptr));
    w->Dicionario().Add("SP_TREEVIEW=SP_TREEVIEW_GIATT");
    w->Dicionario().Add("TABLE_GER=OKA_EMP_TGIATTGER");
    w->Dicionario().Add("TABLE_NAT=OKA_EMP_TGIATTGERNAT");
    w->Dicionario().Add("TABLE_QUADRO=OKA_ESTADOS_TCONFGIATTQ");
    w->SetFiltro("202401", "202412", 7);
    return w;
  }
  static std::vector<std::string> Filhos(const TTreeNode* prNo) {
    std::vector<std::string> w;
    for (int i = 0; i < prNo->Count(); ++i) w.push_back(prNo->Item(i)->Text());
    return w;
  }
  // The grid's rows as "field=value".
  static std::vector<std::string> Grade(TfrConsulta_Padrao_TreeView_Apuracao_GIA& prTela) {
    std::vector<std::string> w;
    TSQLMGR* d = prTela.ConsultaImpostosDAO();
    for (d->First(); !d->Eof(); d->Next())
      if (d->CampoInteiro("BDNUMCAMPO") != 0)
        w.push_back(std::to_string(d->CampoInteiro("BDNUMCAMPO")) + "=" + d->CampoMoeda("BDVALOR").ToString('.'));
    return w;
  }
};

using L = std::vector<std::string>;

TEST_F(ArvoreGIA, LevelsAreReadOnceAndTheGridFollowsTheSelectedNode) {
  auto wTela = Tela<TfrConsultaGIATT>();
  TStringList wGrupos;
  TTreeNode* wEmpresa = wTela->tvGrupos->AddChild(nullptr, "5 - Empresa Cinco");
  wTela->tvGrupos->SetSelected(wEmpresa);
  EXPECT_TRUE(wTela->isNoVazio());
  wTela->CriaNivelReferencias(wGrupos, 0);
  EXPECT_EQ(wTela->EmpTreeView(), "bdCodEmp = 5");
  EXPECT_EQ(Filhos(wEmpresa), (L{"03/2024", "02/2024"}));
  EXPECT_TRUE(wEmpresa->Expanded());
  EXPECT_EQ(Grade(*wTela), (L{"10=150", "20=40", "10=99"}));

  // Title quadros of March: 01 and 02, not 01.01; a second expansion adds nothing but reads the grid.
  TTreeNode* wMarco = wEmpresa->Item(0);
  wTela->tvGrupos->SetSelected(wMarco);
  EXPECT_EQ(wTela->getReferenciaStr(1), "202403");
  wTela->CriaNivelQuadrosTitulo(wGrupos, 0, 1, {});
  EXPECT_EQ(wTela->RefTreeView(), "202403");
  EXPECT_EQ(Filhos(wMarco), (L{"01 - Entradas", "02 - Saídas"}));
  EXPECT_EQ(Grade(*wTela), (L{"10=150", "20=40"}));
  EXPECT_EQ(wTela->Sql().Count(), 2);
  wTela->CriaNivelQuadrosTitulo(wGrupos, 0, 1, {});
  EXPECT_EQ(Filhos(wMarco), (L{"01 - Entradas", "02 - Saídas"}));
  EXPECT_EQ(wTela->Sql().Count(), 1);
  EXPECT_EQ(Grade(*wTela), (L{"10=150", "20=40"}));
  // With the screen's condition the title quadros are those of the condition.
  TTreeNode* wFevereiro = wEmpresa->Item(1);
  wTela->tvGrupos->SetSelected(wFevereiro);
  wTela->CriaNivelQuadrosTitulo(wGrupos, 0, 1, TTextoSQL("(bdclassificacao = '02' or bdnumcampo is not null)"));
  EXPECT_EQ(Filhos(wFevereiro), (L{"02 - Saídas"}));

  // The analytic quadros of 01, then its natures, then one nature's values.
  TTreeNode* wTitulo = wMarco->Item(0);
  wTela->tvGrupos->SetSelected(wTitulo);
  wTela->CriaNivelQuadrosAnalitico(wGrupos, 0, 1, 2);
  EXPECT_EQ(wTela->QuadroTreeView(), "01");
  EXPECT_EQ(Filhos(wTitulo), (L{"01.01 - Compras"}));
  EXPECT_EQ(Grade(*wTela), (L{"10=150"}));
  TTreeNode* wAnalitico = wTitulo->Item(0);
  wTela->tvGrupos->SetSelected(wAnalitico);
  wTela->CriaNivelNaturezas(wGrupos, 0, 1, 3);
  EXPECT_EQ(wTela->QuadroTreeView(), "01.01");
  EXPECT_EQ(Filhos(wAnalitico), (L{"5.102", "5.405"}));
  wTela->tvGrupos->SetSelected(wAnalitico->Item(0));
  wTela->FiltraNivelNatureza(wGrupos, 0, 1, 3);
  EXPECT_EQ(Grade(*wTela), (L{"10=100"}));
  EXPECT_EQ(wAnalitico->Item(0)->Count(), 0);
  EXPECT_EQ(wGrupos.Count(), 8);
}

TEST_F(ArvoreGIA, TheProcedureTakesTypedArgumentsAndNamesOnlyKnownObjects) {
  auto wTela = Tela<TfrConsultaGIATT>();
  std::unique_ptr<TSQLMGR> d(TSQLMGR::CreateMgr(nullptr));
  auto Linhas = [&](const TTextoSQL& prSQL) {
    d->CommandText(prSQL.Texto(), eaOpen);
    return d->RecordCount();
  };
  // Blank general flag, quadro and nature are null: every row of the range.
  EXPECT_EQ(Linhas(wTela->getSelectString({}, 5, "202403", "202403", 7, "", "", "", "", {}, {}, {})), 5);
  EXPECT_EQ(Linhas(wTela->getSelectString(TTextoSQL("BDVALOR"), 5, "202403", "202403", 7, "01", "1", "", "5102",
                                          TTextoSQL("bdnumcampo is not null"), {}, {})),
            1);
  EXPECT_EQ(d->CampoMoeda("BDVALOR").ToString('.'), "100");
  // Grouping and order; the GIA-RJ screen leaves the order out.
  const TTextoSQL wAgrupado = wTela->getSelectString(TTextoSQL("BDCLASSIFICACAO, count(*)"), 5, "202402", "202403",
                                                     7, "", "1", "", "", {}, TTextoSQL("BDCLASSIFICACAO"),
                                                     TTextoSQL("BDCLASSIFICACAO desc"));
  EXPECT_EQ(Linhas(wAgrupado), 3);
  EXPECT_EQ(d->CampoTexto("BDCLASSIFICACAO"), "02");
  auto wRJ = Tela<TfrConsulta_TreeView_Apuracao_GIARJ>();
  const TTextoSQL wSemOrdem = wRJ->getSelectString(TTextoSQL("BDCLASSIFICACAO, count(*)"), 5, "202402", "202403", 7,
                                                   "", "1", "", "", {}, TTextoSQL("BDCLASSIFICACAO"),
                                                   TTextoSQL("BDCLASSIFICACAO desc"));
  EXPECT_EQ(Pos("order by", LowerCase(wSemOrdem.Texto())), 0);
  EXPECT_EQ(Linhas(wSemOrdem), 3);

  // A classification goes in as text; a nature that is not a number is refused.
  EXPECT_EQ(Linhas(wTela->getSelectString({}, 5, "202403", "202403", 7, "01' or ''='", "", "", "", {}, {}, {})), 0);
  EXPECT_THROW(wTela->getSelectString({}, 5, "202403", "202403", 7, "", "", "", "5102) --", {}, {}, {}), Exception);
  // Names of the dictionary must be a procedure or table of the database.
  wTela->Dicionario().SetValues("SP_TREEVIEW", "SP_NAO_EXISTE");
  EXPECT_THROW(wTela->getSelectString({}, 5, "", "", 7, "", "", "", "", {}, {}, {}), Exception);
  wTela->Dicionario().SetValues("SP_TREEVIEW", "SP_TREEVIEW_GIATT(1,1,1,1,'',1,1,1) --");
  EXPECT_THROW(wTela->getSelectString({}, 5, "", "", 7, "", "", "", "", {}, {}, {}), Exception);
  wTela->Dicionario().SetValues("TABLE_GER", "TEMPRESAS; delete from TEMPRESAS");
  EXPECT_THROW(wTela->SelectVazio(), Exception);
}

TEST_F(ArvoreGIA, DictionaryAndLevelErrorsAreRaisedOnlyInADevelopersRun) {
  auto wTela = Tela<TfrConsultaGIATT>();
  TAmbiente::SetProjectDebug(true);
  EXPECT_NO_THROW(wTela->TestaDicionario());
  // No node selected: level 0 is not found.
  EXPECT_THROW(wTela->getNo(0), Exception);
  struct TCaso {
    const char* Chave;
    const char* Mensagem;
  };
  const TCaso wCasos[] = {
      {"SP_TREEVIEW", "Você esqueceu de informar o nome da stored procedure que cria os registros para a TreeView!"},
      {"TABLE_GER", "Você esqueceu de informar o nome da tabela OKA_EMP_TGIAXXGER para a TreeView!"},
      {"TABLE_NAT", "Você esqueceu de informar o nome da tabela OKA_EMP_TGIAXXGERNAT para a TreeView!"},
      {"TABLE_QUADRO", "Você esqueceu de informar o nome da tabela OKA_ESTADOS_TCONFGIAXXQ para a TreeView!"}};
  for (const auto& c : wCasos) {
    auto w = Tela<TfrConsultaGIATT>();
    w->Dicionario().SetValues(c.Chave, "");
    TAmbiente::SetProjectDebug(true);
    try {
      w->TestaDicionario();
      ADD_FAILURE() << c.Chave;
    } catch (const Exception& e) {
      EXPECT_STREQ(e.what(), c.Mensagem);
    }
    TAmbiente::SetProjectDebug(false);
    EXPECT_NO_THROW(w->TestaDicionario());
  }
  TAmbiente::SetProjectDebug(false);
  EXPECT_EQ(wTela->getNo(0), nullptr);
  EXPECT_EQ(wTela->getCodigoNoStr(0), "");
  EXPECT_EQ(wTela->getCodigoNoInt(0), 0);
  // Reference texts both ways.
  EXPECT_EQ(TfrConsulta_Padrao_TreeView_Apuracao_GIA::getReferenciaComBarra(202403), "03/2024");
  EXPECT_EQ(wTela->getCodPeriodoStr(), "7");
}

}  // namespace uConsulta_TreeView_Apuracao_GIATest
}  // namespace escrita
