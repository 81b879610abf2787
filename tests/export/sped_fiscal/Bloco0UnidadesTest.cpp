// The product and unit reference data of a company run: the company's products with their unit,
// read once (another company's links are not its; a link without unit gives an empty unit, and a
// second load sees a changed link), and the 0190 lines block 0 writes from the unit registry (the
// lowest code of an abbreviation registered twice, a stored abbreviation with trailing blanks, a unit
// the registry lacks told under validation). Units and links are saved through their managers as the
// registry screens save them.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/uTCADPRO_VINCDBMGR.h"
#include "core/uUnidadeMedidaDBMGR.h"
#include "entries/sped/uOKA_INT_TSPEDDBMGR.h"
#include "export/sped_fiscal/uBloco0.h"
#include "export/sped_fiscal/uBlocoPadrao.h"
#include "export/sped_fiscal/uDaoAgregadoSped.h"
#include "export/sped_fiscal/uGuardaCodigos.h"
#include "platform/kvt/Inconsistencias_KVT.h"
#include "platform/kvt/dao/Conexao.h"
#include "platform/rtl/DateTime.h"
#include "support/BancoTeste.h"

namespace escrita {
namespace Bloco0UnidadesTest_ {

class Bloco0Unidades : public ::testing::Test {
protected:
  teste::TBancoTeste FBanco;

  void SetUp() override {
    for (int e : {7, 8}) {
      X("insert into TEMPRESAS (BDCODEMP, BDNOMEMP, BDCNPJEMP, BDPERFILSPED, BDATIVIDADESPED) values (" +
        std::to_string(e) + ", 'Empresa " + std::to_string(e) + "', '12.345.678/0001-90', 0, 1)");
      X("insert into TEMPRESAS_REF (BDCODEMP, BDREFEMP, BDCODPLAPADRAO) values (" + std::to_string(e) + ", 202001, 3)");
    }
    struct TUnidade {
      int Codigo;
      const char *Apelido, *Descricao;
    };
    TComponent wDono(nullptr);
    auto* u = TUnidadeMedidaMGR::CreateMgr(&wDono, true);
    u->CommandText("select * from TUNIDADEMEDIDA where 1 = 0");
    for (const TUnidade& x : {TUnidade{91, "KG", "Quilograma"}, TUnidade{93, "CX", "Caixa com 12"},
                              TUnidade{90, "CX", "Caixa"}, TUnidade{92, "UN  ", "Unidade"}}) {
      u->Append();
      u->SetCODUNIMED(x.Codigo);
      u->SetAPEUNIMED(x.Apelido);
      u->FN("BDDESCUNIMED").SetAsString(x.Descricao);
      u->Post();
    }
  }
  void X(const std::string& prSQL) { FBanco.Conexao().ExecSQL(prSQL); }
  // A product link of the company as the product registry saves it (prUnidade 0: without unit).
  static void Vincula(int prEmpresa, const std::string& prProduto, int prUnidade) {
    TComponent wDono(nullptr);
    auto* v = TCADPRO_VINCMGR::CreateMgr(&wDono, true);
    v->CommandText("select * from TCADPRO_VINC where BDCODEMP = " + std::to_string(prEmpresa) +
                   " and BDCODPROD = '" + prProduto + "'");
    if (v->IsEmpty()) {
      v->Append();
      v->SetCODEMP(prEmpresa);
      v->SetCODPROD(prProduto);
      v->FN("BDDESCPROD").SetAsString("Produto " + prProduto);
    } else {
      v->Edit();
    }
    if (prUnidade) v->FN("BDCODUNIMED").SetAsInteger(prUnidade);
    else v->FN("BDCODUNIMED").Clear();
    v->Post();
  }
};

TEST_F(Bloco0Unidades, ProductsOfTheCompanyWithTheirUnitReadOnceAndAgainAfterAChange) {
  Vincula(7, "2", 91);
  Vincula(7, "3", 0);
  Vincula(7, "4", 92);
  Vincula(8, "2", 90);
  struct TCaso {
    int Empresa;
    const char *Produto, *Unidade;
  };
  const std::vector<TCaso> wCasos{{7, "2", "KG"}, {7, "3", ""}, {7, "4", "UN"}, {7, "5", ""}, {8, "2", "CX"},
                                  {8, "3", ""}};
  for (const TCaso& c : wCasos) {
    SCOPED_TRACE(std::to_string(c.Empresa) + "/" + c.Produto);
    TComponent wRun(nullptr);
    auto* a = new TDaoAgregadoSped(&wRun, 0, 0, 0, EncodeDate(2024, 3, 1), EncodeDate(2024, 3, 31), TDateTime(),
                                   c.Empresa);
    a->SetDaoProRef();
    EXPECT_EQ(a->GetUnidadeProduto(c.Produto), c.Unidade);
    // Only the company's links, each with its unit's abbreviation and description.
    TDAOFactory* r = a->GetDAOPROREF();
    ASSERT_NE(r, nullptr);
    EXPECT_EQ(r->RecordCount(), c.Empresa == 7 ? 3 : 1);
    for (r->First(); !r->Eof(); r->Next()) EXPECT_EQ(r->CampoInteiro("BDCODEMP"), c.Empresa);
  }
  // The link changed between two runs: the next run reads the new unit.
  Vincula(7, "3", 93);
  TComponent wRun(nullptr);
  auto* a = new TDaoAgregadoSped(&wRun, 0, 0, 0, EncodeDate(2024, 4, 1), EncodeDate(2024, 4, 30), TDateTime(), 7);
  EXPECT_EQ(a->GetUnidadeProduto("3"), "CX");
  ASSERT_TRUE(a->GetDAOPROREF()->SearchKey("BDCODPROD", {Variant(std::string("3"))}));
  EXPECT_EQ(a->GetDAOPROREF()->CampoTexto("BDDESCUNIMED"), "Caixa com 12");
}

TEST_F(Bloco0Unidades, UnitLinesComeFromTheRegistryAndAnUnknownUnitIsTold) {
  Vincula(7, "2", 91);
  Vincula(8, "2", 92);
  struct TCaso {
    int Empresa;
    std::vector<std::string> Unidades;  // collected by the other blocks
    std::vector<std::string> Linhas;
    std::vector<std::string> Mensagens;
  };
  const std::vector<TCaso> wCasos{
      {7,
       {"UN", "pc", "CX", "KG"},
       {"|0190|CX|Caixa|", "|0190|KG|Quilograma|", "|0190|PC||", "|0190|UN|Unidade|"},
       {"Unidade de medida: 0 está sem descrição!", "Unidade de medida : 0 - Sem cadastro!"}},
      {8, {"UN"}, {"|0190|UN|Unidade|"}, {}},
  };
  for (const TCaso& c : wCasos) {
    SCOPED_TRACE(c.Empresa);
    for (int wVez = 0; wVez < 2; ++wVez) {
      TComponent wRun(nullptr);
      auto* wConta = new TContaReg(&wRun);
      auto* wCodigos = new TGuardaCodigos(&wRun);
      auto* a = new TDaoAgregadoSped(&wRun, 0, 0, 0, EncodeDate(2024, 3, 1), EncodeDate(2024, 3, 31), TDateTime(),
                                     c.Empresa);
      wCodigos->SetDaoAgregadoSped(a);
      a->SetDAOEmpresa();
      auto* wConf = TOKA_INT_TSPEDICMSMGR::CreateMgr(&wRun, false);
      wConf->getCodigoTipoExp(c.Empresa, EncodeDate(2024, 3, 1));
      a->SetConfExpSped(wConf);
      a->SetDaoProRef();
      for (const std::string& u : c.Unidades) wCodigos->SetSearchUM(u);
      auto* b = new TBloco0(&wRun, wConta, wCodigos, true);
      TInconsistencias_KVT wLista(nullptr);
      b->SetInconsistencia(&wLista);
      b->Registros(a, nullptr, nullptr);
      std::vector<std::string> w;
      for (int i = 0; i < b->GetListaBloco0().Count(); ++i)
        if (b->GetListaBloco0()[i].rfind("|0190|", 0) == 0) w.push_back(b->GetListaBloco0()[i]);
      EXPECT_EQ(w, c.Linhas);
      EXPECT_EQ(wConta->GetQtdeReg("0190"), static_cast<int>(c.Linhas.size()));
      std::vector<std::string> wMensagens;
      for (const TItemInconsistencia& i : wLista.Itens())
        if (i.FTitulo.find("0190") != std::string::npos) wMensagens.push_back(i.FMensagem);
      EXPECT_EQ(wMensagens, c.Mensagens);
    }
  }
}

}  // namespace Bloco0UnidadesTest_
}  // namespace escrita
