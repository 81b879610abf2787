// The coupon-item writer of a reading driven as the Sintegra and PAF-ECF importers drive it: the
// reading staged on the bulk header manager, its coupon items through the writer, the session
// committed; two readings in one run, a second run, a record with nothing, the registry-resolved
// record without the product registry, and the CST lookup.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "LeiturasImportadas.h"
#include "core/uTCADPRO_VINCDBMGR.h"
#include "import/writers/uImportacaoRedZ60I.h"
#include "platform/kvt/Dialogos.h"
#include "platform/kvt/PackagesUtil.h"
#include "platform/kvt/dao/Conexao.h"
#include "redz/uOKA_EMP_TREDZDADOSSPEDDBMGR.h"
#include "redz/uOKA_EMP_TREDZDBMGR.h"

using namespace escrita;

namespace ImportacaoRedZ60ITest_ {

Currency M(const char* v) { return Currency::Parse(v); }

class ItensCupomRedZ : public ::testing::Test {
protected:
  teste::TBancoTeste FBanco;
  std::unique_ptr<TComponent> FDono = std::make_unique<TComponent>(nullptr);
  TRespondedorRoteiro FRoteiro;
  std::unique_ptr<TInstalaRespondedor> FInstala = std::make_unique<TInstalaRespondedor>(FRoteiro);

  void Exec(const std::string& s) { FBanco.Conexao().ExecSQL(s); }

  void SetUp() override {
    Exec("INSERT INTO TEMPRESAS (BDCODEMP, BDNOMEMP) VALUES (1, 'Um')");
    Exec("INSERT INTO OKA_BASE_TCADMAQMRC (BDCODEMP, BDORDEMMAQ, BDNRMAQ, BDSERIEMAQ) VALUES (1, 3, 7, 'S1')");
  }

  // A coupon item as the importers hand it; prAcao -1 leaves the action unset (PAF-ECF).
  static void Item(TImportacaoRedZ60I& w, int prChave, int prCOO, const std::string& prProd, const std::string& prCST,
                   int prAcao = -1) {
    w.InicializaVariaveis();
    w.SetCodEmpLay(1);
    w.SetChaveLay(prChave);
    w.SetNumCOOLay(prCOO);
    w.SetCodProdLay(prProd);
    if (prAcao >= 0) w.SetAltCodProdLay(prAcao);
    w.SetQuantidadeLay(M("2"));
    w.SetValorUnitarioLay(M("5.5"));
    w.SetBaseCalcICMSLay(M("11"));
    w.SetAliqICMSLay(M("-1"));
    w.SetVlrICMSLay(M("1.98"));
    w.SetCodCSTICMSLay(prCST);
    w.SetRegistro();
  }

  // "key|COO|order|CST code|quantity|unit|base|rate|ICMS" of the stored rows.
  std::vector<std::string> Linhas() {
    std::vector<std::string> r;
    auto t = [](const Variant& v) { return v.IsNull() ? std::string("-") : v.AsString(); };
    for (const auto& l : FBanco.Conexao().ConsultaSQL(
             "select BDCHAVE, BDNUMCOO, BDORDEM60I, BDCODCSTICMS, BDQUANTIDADE, BDVALORUNITARIO, BDBASECALCICMS, "
             "BDALIQICMS, BDVLRICMS from OKA_EMP_TREDZ60I order by BDORDEM60I"))
      r.push_back(t(l[0]) + "|" + t(l[1]) + "|" + t(l[2]) + "|" + t(l[3]) + "|" + t(l[4]) + "|" + t(l[5]) + "|" +
                  t(l[6]) + "|" + t(l[7]) + "|" + t(l[8]));
    return r;
  }

  void ConfereLivros() { teste::ConfereLivrosLeituras(FBanco.Conexao()); }
};

TEST_F(ItensCupomRedZ, RowsOfARunNumberedAcrossReadingsAndNothingForAnEmptyOrRefusedRecord) {
  auto* h = TOKA_EMP_TREDZMGR::CreateMGR(FDono.get(), true, true, true);
  TImportacaoRedZ60I w(FDono.get());
  w.SetDAORedZ(h);
  w.SetDAORedZ60I(h->GetDAORedZ60I());

  teste::LeituraImportada(h, 1, 10, 1);
  Item(w, 10, 101, "  P1 ", "060");
  EXPECT_EQ(w.GetOrdemRedZ60I(), 1);
  Item(w, 10, 101, "P1", "060");  // the same item again: a row of its own
  EXPECT_EQ(w.GetOrdemRedZ60I(), 2);
  // A record with nothing moves no counter.
  w.InicializaVariaveis();
  w.SetRegistro();
  EXPECT_EQ(w.GetOrdemRedZ60I(), 0);
  // A Sintegra record (action 1) without the product registry: the warning, no row.
  Item(w, 10, 102, "P2", "060", 1);
  ASSERT_EQ(FRoteiro.Dialogos().size(), 1u);
  EXPECT_EQ(FRoteiro.Dialogos()[0].FMensagem, "Faltou setar o DAO de Produtos");
  teste::LeituraImportada(h, 1, 11, 2);
  Item(w, 11, 201, "P3", "999");  // a CST the registry lacks: no CST
  EXPECT_EQ(w.GetOrdemRedZ60I(), 3);
  h->CommitRetanning();
  ASSERT_TRUE(h->GravaTemporarioNaBase()) << h->GetErroGravacao();
  EXPECT_EQ(Linhas(), (std::vector<std::string>{"10|101|1|9|2|5,5|11|-|1,98", "10|101|2|9|2|5,5|11|-|1,98",
                                                "11|201|3|-|2|5,5|11|-|1,98"}));
  ConfereLivros();

  // A second run: a new writer numbers its rows from 1 again, under its own reading.
  auto* h2 = TOKA_EMP_TREDZMGR::CreateMGR(FDono.get(), true, true, true);
  TImportacaoRedZ60I w2(FDono.get());
  w2.SetDAORedZ60I(h2->GetDAORedZ60I());
  teste::LeituraImportada(h2, 1, 12, 3);
  Item(w2, 12, 301, "P1", "060");
  EXPECT_EQ(w2.GetOrdemRedZ60I(), 1);
  h2->CommitRetanning();
  ASSERT_TRUE(h2->GravaTemporarioNaBase()) << h2->GetErroGravacao();
  EXPECT_EQ(Linhas().size(), 4u);
  ConfereLivros();
}

// The first coupon number asked of the host form: the form's answer is returned; a form that ends
// without its return, or no form at all, raises instead of leaving the import waiting.
TEST(DadosInicializacaoMRC, TheFormAnswersOrTheRequestRaises) {
  TDadosInicializacaoMGR d;
  d.SetCodEmp(1);
  d.SetNrMaq(7);
  d.SetChave(10);
  TObject* wRecebido = nullptr;
  TPackagesUtil::RegistraTela("TfrDadosInicializacaoMRC", [&](const TPedidoTela& p) {
    ASSERT_EQ(p.FObjetos.size(), 1u);
    wRecebido = p.FObjetos[0].FObjeto;
    auto* h = static_cast<TDadosInicializacaoMGR*>(p.FObjetos[0].FObjeto);
    h->SetNumCupIni(h->GetChave() * 100 + 1);
    h->SetRetorno(true);
  });
  EXPECT_EQ(d.Show(nullptr), 1001);
  EXPECT_EQ(wRecebido, &d);
  TPackagesUtil::RegistraTela("TfrDadosInicializacaoMRC", [](const TPedidoTela&) {});
  EXPECT_THROW(d.Show(nullptr), Exception);
  EXPECT_FALSE(d.GetRetorno());
  TPackagesUtil::RemoveTela("TfrDadosInicializacaoMRC");
  EXPECT_THROW(d.Show(nullptr), Exception);
}

}  // namespace ImportacaoRedZ60ITest_
