// The A170 rows and the product of service lines, driven as a service importer drives the writers:
// the note's header by the service-entry writer, its line by the service item writer in one-by-one
// product mode, the product registry flushed at the end and the headers confirmed with the server's
// keys. Two companies with their own product rates, twice in a run and a second run.

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "core/uTCADPRO_VINCDBMGR.h"
#include "entries/headers/NaturezaOperacao.h"
#include "entries/headers/uLancamentoServicoDB.h"
#include "entries/items/uLancamentoItemServicoDB.h"
#include "entries/items/uOKA_EMP_TA170.h"
#include "import/framework/uImportacaoItemLancamentoServico.h"
#include "import/framework/uImportacaoLancamentoServico.h"
#include "platform/enlace/servidor/TabelaPadrao.h"
#include "platform/kvt/Dialogos.h"
#include "platform/kvt/Inconsistencias_KVT.h"
#include "platform/kvt/dao/Conexao.h"
#include "platform/kvt/dao/ImportacaoCadProdutos.h"
#include "platform/kvt/dao/UtilImportacao_Padrao_Treeview.h"
#include "support/BancoTeste.h"
#include "support/ConferenciaLivros.h"
#include "support/OrfaosDocumentos.h"

using namespace escrita;

namespace ImportacaoServicoProdutoA170Test_ {

Currency M(const char* v) { return Currency::Parse(v); }

// An owner known by the class name given (the layout managers are told apart by it).
class TDonoNomeado : public TComponent {
public:
  TDonoNomeado(TComponent* prOwner, std::string prNome) : TComponent(prOwner), FNome(std::move(prNome)) {}
  std::string_view ClassName() const override { return FNome; }

private:
  std::string FNome;
};

class ImportacaoServicoProdutoA170 : public ::testing::Test {
protected:
  teste::TBancoTeste FBanco;
  std::unique_ptr<TComponent> FDono = std::make_unique<TComponent>(nullptr);
  TRespondedorRoteiro FRoteiro;
  std::unique_ptr<TInstalaRespondedor> FInstala;
  TLancamentoServicoMGR* H = nullptr;
  TLancamentoItemServicoMGR* I = nullptr;
  TCADPRO_VINCMGR* P = nullptr;
  TImportacaoLancamentoServico* FCab = nullptr;
  TImportacaoItemLancamentoServico* FItem = nullptr;

  void SQL(const std::string& s) { FBanco.Conexao().ExecSQL(s); }

  void SetUp() override {
    FInstala = std::make_unique<TInstalaRespondedor>(FRoteiro);
    SQL("INSERT INTO TCIDADE (BDCODCID, BDNOMCID, BDCODUF) VALUES (3550308, 'São Paulo', 26)");
    SQL("INSERT INTO TEMPRESAS (BDCODEMP, BDNOMEMP, BDCODCID) VALUES (1, 'Empresa', 3550308)");
    SQL("INSERT INTO TEMPRESAS (BDCODEMP, BDNOMEMP, BDCODCID) VALUES (2, 'Outra', 3550308)");
    SQL("INSERT INTO TTERCEIRO (BDCODTER, BDNOMETER, BDCGCTER, BDCODCID) VALUES (45, 'Prestador', "
        "'12.345.678/0001-90', 3550308)");
    SQL("INSERT INTO OKA_BASE_TNATOP (BDCODNAT, BDCLASSIFICACAO) VALUES (1933000, '1933')");
    // The registry of the host: service codes (one description holds a quote), situation codes,
    // activities of the city giving service codes 7 and 8, products and the companies' links.
    SQL("INSERT INTO TSERVICO (BDCODSER, BDSERVICO) VALUES (7, 'Consultoria D''Ávila')");
    SQL("INSERT INTO TSERVICO (BDCODSER, BDSERVICO) VALUES (8, 'Limpeza')");
    // An office's rows of CST 50 and 70 under keys of its own, in place of the shipped ones.
    for (const char* t : {"PIS", "COF"})
      SQL(std::string("DELETE FROM OKA_BASE_TTABCST") + t + " WHERE BDCST" + t + " IN ('50', '70')");
    SQL("INSERT INTO OKA_BASE_TTABCSTPIS (BDCODCSTPIS, BDCSTPIS) VALUES (150, '50')");
    SQL("INSERT INTO OKA_BASE_TTABCSTPIS (BDCODCSTPIS, BDCSTPIS) VALUES (170, '70')");
    SQL("INSERT INTO OKA_BASE_TTABCSTCOF (BDCODCSTCOF, BDCSTCOF) VALUES (150, '50')");
    SQL("INSERT INTO OKA_BASE_TTABCSTCOF (BDCODCSTCOF, BDCSTCOF) VALUES (170, '70')");
    for (const char* a : {"(501, '1.07', 7)", "(502, '1.08', 8)"})
      SQL(std::string("INSERT INTO TATVMUNICIPAL (BDCODATVM, BDCODMUNATVM, BDCODSER, BDCODCID, BDREFATVM, "
                      "BDCONTABILIZAYK, BDCONTABILIZAYKPJMEI, BDENVIALANCFOLHA, BDAUTONOMORPA) VALUES ") +
          std::string(a).insert(std::string(a).size() - 1, ", 3550308, 202001, 'TRUE', 'TRUE', 'FALSE', 'FALSE'"));
    SQL("INSERT INTO TCADPRO (BDCODPROD, BDDESCRICAOUNICA, BDAPELIDOUNICO, BDCODSER) VALUES (10, 'Consultoria', "
        "'CONSULT', 7)");
    SQL("INSERT INTO TCADPRO (BDCODPROD, BDDESCRICAOUNICA, BDAPELIDOUNICO) VALUES (20, 'Serviço padrão', 'PADRAO')");
    SQL("INSERT INTO TCADPRO (BDCODPROD, BDDESCRICAOUNICA, BDAPELIDOUNICO, BDCODSER) VALUES (30, 'Outro', 'OUTRO', 8)");
    SQL("INSERT INTO TCADPRO (BDCODPROD, BDDESCRICAOUNICA, BDAPELIDOUNICO, BDCODSER) VALUES (31, 'Limpeza predial', "
        "'Limpeza predial', 8)");
    SQL("INSERT INTO TCADPRO (BDCODPROD, BDDESCRICAOUNICA, BDAPELIDOUNICO, BDCODSER) VALUES (32, 'Jardinagem', "
        "'JARDIM', 8)");
    // Company 1 takes the service at 1.65 and 7.60; company 2 at 0.65 and 3.00.
    SQL("INSERT INTO TCADPRO_VINC (BDCODEMP, BDCODPROD, BDCODSAIDA, BDDESCPROD, BDAPEPROD, BDCODCSTPISENT, "
        "BDCODCSTCOFENT, BDALIQPISENT, BDALIQCOFENT, BDCODCSTPISSAI, BDCODCSTCOFSAI, BDALIQPIS, BDALIQCOF) VALUES "
        "(1, '10', 'Consultoria D''Ávila', 'Consultoria da empresa', 'CONS', 150, 150, 1.65, 7.60, 170, 170, 0, 0)");
    SQL("INSERT INTO TCADPRO_VINC (BDCODEMP, BDCODPROD, BDCODSAIDA, BDDESCPROD, BDAPEPROD, BDCODCSTPISENT, "
        "BDCODCSTCOFENT, BDALIQPISENT, BDALIQCOFENT) VALUES "
        "(2, '10', 'Consultoria D''Ávila', 'Consultoria da outra', 'CONS2', 150, 150, 0.65, 3.00)");
    SQL("INSERT INTO TCADPRO_VINC (BDCODEMP, BDCODPROD, BDCODSAIDA, BDDESCPROD) VALUES (1, '20', 'PAD', 'Padrão')");
    SQL("INSERT INTO TCADPRO_VINC (BDCODEMP, BDCODPROD, BDCODSAIDA, BDDESCPROD) VALUES (2, '20', 'PAD', 'Padrão')");
  }

  void NovaExecucao(bool prUmAUm = true, const char* prDono = nullptr) {
    TComponent* wSessao = prDono ? new TDonoNomeado(FDono.get(), prDono) : new TComponent(FDono.get());
    H = TLancamentoServicoMGR::CreateMgr(wSessao, true, true);
    I = TLancamentoItemServicoMGR::CreateMgr(H, true, true);
    H->AddAggregateDAO(I);
    auto* A = TOKA_EMP_TA170MGR::CreateMgr(I, true, true);
    I->AddAggregateDAO(A);
    I->SetOKA_EMP_TA170MGR(A);
    auto* N = TNaturezaOperacaoMGR::CreateMGR(wSessao, false);
    N->CommandText("select * from OKA_BASE_TNATOP");
    I->SetDAONaturezaOperacao(N);
    // The registry holds only the products looked up.
    P = TCADPRO_VINCMGR::CreateMgr(wSessao, true);
    P->CommandText("select * from TCADPRO_VINC where BDCODEMP = -1");
    FCab = new TImportacaoLancamentoServico(wSessao);
    FCab->SetDAOLancamento(H);
    FCab->SetInconsistencias(new TInconsistencias_KVT(wSessao));
    FItem = new TImportacaoItemLancamentoServico(wSessao);
    FItem->SetDAOItem(I);
    FItem->SetDAOLancPadrao(H);
    FItem->SetDaoProduto(P);
    FItem->SetProdutoUmAUm(prUmAUm);
  }

  int Nota(int prEmp, int prNumero, const char* prValor = "1000") {
    FCab->InicializaVariaveis();
    FCab->SetCodEmpLay(prEmp);
    FCab->SetNumDocIniLay(Variant(prNumero));
    FCab->SetDataEmissaoLay(EncodeDate(2024, 3, 5));
    FCab->SetEspecieLay("NFSE");
    FCab->SetSerieLay("A");
    FCab->SetAltCodTerLay(0);
    FCab->SetCNPJTerLay("12345678000190");
    FCab->SetCODCIDLay(3550308);
    FCab->SetTIPLANLay(1);
    FCab->SetVALORNOTALay(M(prValor));
    FCab->SetRegistro(false, false);
    H->Post();
    return FCab->GetChaveLancamento();
  }

  void Linha(int prEmp, int prChave, const char* prAtividade, const char* prContab,
             const std::function<void(TImportacaoItemLancamentoServico&)>& prValores = {}) {
    FItem->InicializaVariaveis();
    FItem->SetCodEmpLay(prEmp);
    FItem->SetChaveLay(prChave);
    FItem->SetCodNatLay(1933000);
    if (prAtividade) FItem->SetCODMUNATVMLay(prAtividade);
    FItem->SetVlrContabLay(M(prContab));
    FItem->SetDescAtivLay("Serviço prestado no mês");
    if (prValores) prValores(*FItem);
    FItem->SetRegistro(false, false, false, false);
  }

  void Confirma() {
    FItem->CheckWriteProduto(true);
    std::vector<std::pair<int, int>> wLinhas;
    for (H->First(); !H->Eof(); H->Next())
      wLinhas.push_back({H->FN("BDCODEMP").AsInteger(), H->FN("BDCHAVE").AsInteger()});
    for (auto [e, k] : wLinhas) {
      ASSERT_TRUE(H->SearchKey("BDCODEMP;BDCHAVE", {Variant(e), Variant(k)}));
      TUtilImportacao_Padrao_Treeview::SetChaveServidor(H, H->GetChaveLancamento(e, 0, 1));
    }
    H->CommitRetanning();
    EXPECT_TRUE(teste::LivrosConferem(FBanco.Conexao()));
    EXPECT_TRUE(teste::VinculosTemDono(FBanco.Conexao()));
    const auto o = teste::OrfaosDocumentos(FBanco.Conexao());
    EXPECT_TRUE(o.empty()) << teste::DescreveOrfaos(o);
  }

  std::vector<std::string> Linhas(const std::string& prSQL) {
    std::vector<std::string> r;
    for (const auto& l : FBanco.Conexao().ConsultaSQL(prSQL)) {
      std::string w;
      for (size_t i = 0; i < l.size(); ++i) {
        if (i) w += "|";
        // Amounts as 0.00, whatever the column's type (a decimal may come with the decimal comma).
        std::string v = l[i].IsNull() ? std::string("-")
                        : l[i].VarType() == TVarType::Currency ? l[i].AsCurrency().ToFixed(2)
                        : l[i].VarType() == TVarType::Float    ? RoundCurrency(Currency(l[i].AsFloat()), 2).ToFixed(2)
                                                               : l[i].AsString();
        if (const auto c = v.find(','); c != std::string::npos && c > 0 &&
                                        v.find_first_not_of("-0123456789,") == std::string::npos)
          v[c] = '.';
        w += v;
      }
      r.push_back(w);
    }
    return r;
  }

  // The A170 rows by company and note number: product, item value, discount,
  // PIS base, rate, value, COFINS base, rate, value, PIS and COFINS situations, description.
  std::vector<std::string> LinhasA170() {
    return Linhas(
        "SELECT a.BDCODEMP, l.BDNUMDOCINI, a.BDCODPROD, a.BDVL_ITEM, a.BDVL_DESC, a.BDVL_BC_PIS, "
        "a.BDALIQ_PIS, a.BDVL_PIS, a.BDVL_BC_COFINS, a.BDALIQ_COFINS, a.BDVL_COFINS, a.BDCODCSTPIS, a.BDCODCSTCOF, "
        "a.BDDESCR_COMPL FROM OKA_EMP_TA170 a JOIN OKA_EMP_TMOVSER l ON (l.BDCODEMP = a.BDCODEMP AND l.BDCHAVE = "
        "a.BDCHAVE) ORDER BY a.BDCODEMP, l.BDNUMDOCINI, a.BDNUM_ITEM");
  }
};

// Four notes a company, twice: the product by the service's description (a quote inside), with the
// link's rates of services taken (company 1: 1.65 and 7.60 on 1,000.00 give 16.50 and 76.00, written
// to the line that had none; company 2 its own 0.65 and 3.00); a note's PIS of 10.00 kept; the
// default product for a line without activity; a product found by its service code alone (the
// nickname holding the description wins) gives a row without PIS/COFINS and a new link whose code is
// the description; the second run finds that product through the new link (linked, rates 0). A
// second run adds rows and no second link.
TEST_F(ImportacaoServicoProdutoA170, ProductsRatesAndLinksOfServiceLines) {
  for (int wRun = 1; wRun <= 2; ++wRun) {
    SCOPED_TRACE(wRun);
    NovaExecucao();
    for (int e : {1, 2}) {
      Linha(e, Nota(e, 40 + wRun * 10), "1.07", "1000");
      Linha(e, Nota(e, 41 + wRun * 10), "1.07", "1000", [](auto& w) { w.SetVLRPIS_Lay(M("10")); });
      FItem->SetCodProdDefault(20);
      Linha(e, Nota(e, 42 + wRun * 10), nullptr, "500");
      FItem->SetCodProdDefault(0);
      Linha(e, Nota(e, 43 + wRun * 10), "1.08", "300");
    }
    Confirma();
  }
  std::vector<std::string> wEsperado;
  const char* wDesc = "Serviço prestado no mês";
  for (int e : {1, 2})
    for (int wRun = 1; wRun <= 2; ++wRun) {
      const std::string p = std::to_string(e) + "|" , n = std::to_string(wRun * 10);
      const bool u = e == 1;
      const std::string wPis = u ? "1000.00|1.65|" : "1000.00|0.65|";
      const std::string wCof = u ? "1000.00|7.60|76.00|150|150|" : "1000.00|3.00|30.00|150|150|";
      wEsperado.push_back(p + std::to_string(40 + wRun * 10) + "|10|1000.00|0.00|" + wPis +
                          (u ? "16.50|" : "6.50|") + wCof + wDesc);
      wEsperado.push_back(p + std::to_string(41 + wRun * 10) + "|10|1000.00|0.00|" + wPis + "10.00|" +
                          wCof + wDesc);
      wEsperado.push_back(p + std::to_string(42 + wRun * 10) + "|20|500.00|0.00|500.00|0.00|0.00|500.00|0.00|0.00|-|-|" +
                          wDesc);
      // The first run links product 31 to the company; the second finds it by that link.
      wEsperado.push_back(p + std::to_string(43 + wRun * 10) + "|31|300.00|0.00|" +
                          (wRun == 1 ? "-|-|-|-|-|-|-|-|" : "300.00|0.00|0.00|300.00|0.00|0.00|-|-|") + wDesc);
    }
  EXPECT_EQ(LinhasA170(), wEsperado);
  // The line takes the computed PIS and COFINS when it had none; the note's PIS leaves the line's.
  EXPECT_EQ(Linhas("SELECT l.BDCODEMP, l.BDNUMDOCINI, i.BDVLRPIS, i.BDVLRCOFINS FROM OKA_EMP_TMOVSERITENS i JOIN "
                   "OKA_EMP_TMOVSER l ON (l.BDCODEMP = i.BDCODEMP AND l.BDCHAVE = i.BDCHAVE) WHERE l.BDNUMDOCINI IN "
                   "(50, 51) ORDER BY 1, 2"),
            (std::vector<std::string>{"1|50|16.50|76.00", "1|51|-|76.00", "2|50|6.50|30.00", "2|51|-|30.00"}));
  // One new link a company for the product found by its service code; the others kept as they were.
  EXPECT_EQ(Linhas("SELECT BDCODEMP, BDCODPROD, BDCODSAIDA, BDDESCPROD, BDAPEPROD, BDCODSER, CAST(BDALIQPISENT * 100 AS INTEGER) FROM "
                   "TCADPRO_VINC ORDER BY BDCODEMP, BDCODPROD"),
            (std::vector<std::string>{"1|10|Consultoria D'Ávila|Consultoria da empresa|CONS|7|165",
                                      "1|20|PAD|Padrão|-|-|-", "1|31|Limpeza|Limpeza predial|Limpeza predial|8|-",
                                      "2|10|Consultoria D'Ávila|Consultoria da outra|CONS2|7|65",
                                      "2|20|PAD|Padrão|-|-|-", "2|31|Limpeza|Limpeza predial|Limpeza predial|8|-"}));
}

// Outside one-by-one mode no product is looked up: no link and no A170 row; a line without activity
// and without default product writes none either.
TEST_F(ImportacaoServicoProdutoA170, NoProductOutsideOneByOneModeNorWithoutActivity) {
  NovaExecucao(false);
  for (int e : {1, 2}) Linha(e, Nota(e, 60), "1.07", "1000");
  Confirma();
  NovaExecucao(true);
  Linha(1, Nota(1, 61), nullptr, "1000");
  Confirma();
  EXPECT_TRUE(LinhasA170().empty());
  EXPECT_EQ(Linhas("SELECT COUNT(*) FROM TCADPRO_VINC")[0], "4");
  EXPECT_EQ(Linhas("SELECT COUNT(*), SUM(BDVLRPIS) FROM OKA_EMP_TMOVSERITENS")[0], "3|-");
}

// Among the products of a service code not linked to the company: the first whose nickname holds
// the service's description, also when it is the last product; none holding it, the last product.
TEST_F(ImportacaoServicoProdutoA170, ProductOfTheServiceCodeByItsNickname) {
  SQL("INSERT INTO TSERVICO (BDCODSER, BDSERVICO) VALUES (9, 'Pintura')");
  SQL("INSERT INTO TSERVICO (BDCODSER, BDSERVICO) VALUES (11, 'Reparo')");
  for (const char* a : {"(503, '1.09', 9)", "(504, '1.11', 11)"})
    SQL(std::string("INSERT INTO TATVMUNICIPAL (BDCODATVM, BDCODMUNATVM, BDCODSER, BDCODCID, BDREFATVM, "
                    "BDCONTABILIZAYK, BDCONTABILIZAYKPJMEI, BDENVIALANCFOLHA, BDAUTONOMORPA) VALUES ") +
        std::string(a).insert(std::string(a).size() - 1, ", 3550308, 202001, 'TRUE', 'TRUE', 'FALSE', 'FALSE'"));
  for (const char* p : {"(40, 'Alfa', 'ALFA', 9)", "(41, 'Pintura', 'Pintura de parede', 9)", "(50, 'Um', 'UM', 11)",
                        "(51, 'Dois', 'DOIS', 11)"})
    SQL(std::string("INSERT INTO TCADPRO (BDCODPROD, BDDESCRICAOUNICA, BDAPELIDOUNICO, BDCODSER) VALUES ") + p);
  NovaExecucao();
  Linha(1, Nota(1, 90), "1.09", "100");
  Linha(1, Nota(1, 91), "1.11", "100");
  Confirma();
  EXPECT_EQ(Linhas("SELECT l.BDNUMDOCINI, a.BDCODPROD FROM OKA_EMP_TA170 a JOIN OKA_EMP_TMOVSER l ON (l.BDCODEMP = "
                   "a.BDCODEMP AND l.BDCHAVE = a.BDCHAVE) ORDER BY 1"),
            (std::vector<std::string>{"90|41", "91|51"}));
  EXPECT_EQ(Linhas("SELECT BDCODPROD, BDCODSAIDA FROM TCADPRO_VINC WHERE BDCODPROD IN ('41', '51') ORDER BY 1"),
            (std::vector<std::string>{"41|Pintura", "51|Reparo"}));
}

// With 2,000 units pending, the next product registered writes them and reopens the unit registry
// on the import's session; fewer stay pending.
TEST_F(ImportacaoServicoProdutoA170, PendingUnitsFlushedAndReopenedOnTheSession) {
  NovaExecucao();
  // Rows held until written, as an import's registries hold them.
  auto* U = CriaMgrTabela<TDAOFactory>(FDono.get(), LigacaoTabela("TUNIDADEMEDIDA", true, true));
  U->CommandText("select * from TUNIDADEMEDIDA where BDCODUNIMED = -1");
  U->SetSessaoImp(7);
  FItem->SetDAOUnidadeMedida(U);
  auto wUnidades = [&](int prDe, int prQtd) {
    for (int i = prDe; i < prDe + prQtd; ++i) {
      U->Append();
      U->FieldByName("BDCODUNIMED").SetAsInteger(1000 + i);
      U->FieldByName("BDAPEUNIMED").SetAsString("U" + std::to_string(i));
      U->FieldByName("BDSESSAO").SetAsInteger(i % 2 ? 7 : 8);
      U->Post();
    }
  };
  wUnidades(0, 1999);
  Linha(1, Nota(1, 95), "1.07", "100");
  EXPECT_EQ(U->RecordCount(), 1999);
  EXPECT_EQ(Linhas("SELECT COUNT(*) FROM TUNIDADEMEDIDA"), std::vector<std::string>{"0"});
  wUnidades(1999, 1);
  Linha(1, Nota(1, 96), "1.07", "100");
  EXPECT_EQ(Linhas("SELECT COUNT(*) FROM TUNIDADEMEDIDA"), std::vector<std::string>{"2000"});
  EXPECT_EQ(U->RecordCount(), 1000);
  for (U->First(); !U->Eof(); U->Next()) ASSERT_EQ(U->FieldByName("BDSESSAO").AsInteger(), 7);
  Confirma();
}

// Accounting value 900.00 with discount 100.00: the IPM layout's A170 row has item value 900.00 and
// bases 800.00; any other layout's 1,000.00 and 900.00.
TEST_F(ImportacaoServicoProdutoA170, IpmLayoutTakesTheAccountingValueAsItemValue) {
  struct TCaso {
    const char* Dono;
    const char* Esperado;
  };
  const TCaso wCasos[] = {
      {"TImportacaoIssIpmDBMGR", "1|70|10|900.00|100.00|800.00|1.65|13.20|800.00|7.60|60.80"},
      {"TImportacaoIssOutroDBMGR", "1|70|10|1000.00|100.00|900.00|1.65|14.85|900.00|7.60|68.40"},
  };
  for (const auto& c : wCasos) {
    SCOPED_TRACE(c.Dono);
    SQL("DELETE FROM OKA_EMP_TA170");
    NovaExecucao(true, c.Dono);
    Linha(1, Nota(1, 70, "900"), "1.07", "900", [](auto& w) { w.SetDescontoLay(M("100")); });
    Confirma();
    const auto r = LinhasA170();
    ASSERT_EQ(r.size(), 1u);
    EXPECT_EQ(r[0].substr(0, r[0].find("|150|150|")), c.Esperado);
  }
}

// The product writer as another importer drives it: a product of the file's code found again by its
// exit code, a new one given the next code; a unit registered once; official situation codes kept as
// the tables' codes; the file's code with a quote reaches no statement text.
TEST_F(ImportacaoServicoProdutoA170, ProductWriterFindsOrCreatesTheCompanysProduct) {
  NovaExecucao();
  auto* U = CriaMgrTabela<TDAOFactory>(FDono.get(), LigacaoTabela("TUNIDADEMEDIDA", true));
  U->CommandText("select * from TUNIDADEMEDIDA where BDCODUNIMED = -1");
  TImportacaoCadProdutos w(FDono.get());
  w.SetDAOProduto(P);
  w.SetDAOUnidadeMedida(U);
  auto wGrava = [&](int e, const char* prCodigo, const char* prDesc) {
    w.InicializaVariaveis();
    w.SetCodEmpLay(e);
    w.SetCodProdLay(prCodigo);
    w.SetDescProdLay(prDesc);
    w.SetApeUnimedLay("UN");
    w.SetCSTPISEntLay("50");
    w.SetAliqPISEntLay(M("1.65"));
    return w.SetRegistro(true);
  };
  EXPECT_EQ(wGrava(1, "PAD", "Padrão revisto"), 20);
  EXPECT_EQ(wGrava(1, "X'1", "Novo"), 33);
  EXPECT_EQ(wGrava(1, "X'1", "Novo de novo"), 33);
  EXPECT_EQ(wGrava(2, "X'1", "Novo da outra"), 34);
  P->CommitRetanning();
  U->CommitRetanning();
  EXPECT_EQ(Linhas("SELECT BDCODEMP, BDCODPROD, BDCODSAIDA, BDDESCPROD, BDCODCSTPISENT, CAST(BDALIQPISENT * 100 AS INTEGER), BDCODUNIMED FROM "
                   "TCADPRO_VINC WHERE BDCODPROD IN ('20', '33', '34') ORDER BY 1, 2"),
            (std::vector<std::string>{"1|20|PAD|Padrão revisto|150|165|1", "1|33|X'1|Novo de novo|150|165|1",
                                      "2|20|PAD|Padrão|-|-|-", "2|34|X'1|Novo da outra|150|165|1"}));
  EXPECT_EQ(Linhas("SELECT BDCODUNIMED, BDAPEUNIMED FROM TUNIDADEMEDIDA"), (std::vector<std::string>{"1|UN"}));
}

// One product writer used for the products of a file that gives each its item type (as a SPED 0200
// does) and then for products of readings that give none, of the same and of another company: a
// product given no type is written with none, as a fresh writer writes it, and a product written
// before keeps the type it has. Stored after each step and read back from the database.
TEST_F(ImportacaoServicoProdutoA170, ProductWriterWritesNoItemTypeIntoAProductNotGivenOne) {
  NovaExecucao();
  TImportacaoCadProdutos w(FDono.get());
  w.SetDAOProduto(P);
  struct TPasso {
    int Empresa;
    const char* Codigo;
    const char* Tipo;  // nullptr: none given
    const char* Registro;  // the product's exit code|item type after the step ("-" none)
  };
  const std::vector<TPasso> cPassos = {
      {1, "S9", "09", "S9|10"},    // a service of the file
      {1, "M1", nullptr, "M1|-"},  // a product of another reading of the same company
      {2, "M1", nullptr, "M1|-"},  // and of another company
      {1, "S9", nullptr, "S9|10"}, // the service met again without a type keeps its own
      {1, "M0", "00", "M0|1"},     // goods of the file
      {2, "M2", nullptr, "M2|-"},
  };
  for (size_t k = 0; k < cPassos.size(); ++k) {
    const TPasso& p = cPassos[k];
    w.InicializaVariaveis();
    w.SetCodEmpLay(p.Empresa);
    w.SetCodProdLay(p.Codigo);
    w.SetDescProdLay(std::string("Produto ") + p.Codigo);
    if (p.Tipo) w.SetTipoItemLay(p.Tipo);
    const int c = w.SetRegistro(true);
    P->CommitRetanning();
    EXPECT_EQ(Linhas("SELECT BDCODSAIDA, BDCODTIPOSER FROM TCADPRO_VINC WHERE BDCODEMP = " + std::to_string(p.Empresa) +
                     " AND BDCODPROD = '" + std::to_string(c) + "'"),
              std::vector<std::string>{p.Registro})
        << "passo " << k;
  }
}

// The writer's texts stored trimmed and cut to their columns' characters (description 250, nickname
// 60, a character never split) when the product is registered and when the known product meets them
// again: padded with blanks, longer than the column, alike up to the cut and apart after it. The IPI
// situation given as a number names the table's row of its two-digit code. Company 2 apart.
TEST_F(ImportacaoServicoProdutoA170, ProductWriterStoresItsTextsTrimmedAndCutByEveryPath) {
  NovaExecucao();
  for (auto [c, o] : {std::pair{21, "00"}, std::pair{22, "05"}, std::pair{23, "50"}})
    FBanco.Conexao().ExecSQL("insert into OKA_BASE_TTABCSTIPI (BDCODCSTIPI, BDCSTIPI) values (" + std::to_string(c) +
                             ", '" + o + "')");
  auto Repete = [](const char* t, int n) {
    std::string r;
    while (n-- > 0) r += t;
    return r;
  };
  // 70 and 300 characters ("ábcdé" five of them) and their starts.
  const std::string w70 = "Ç" + Repete("ábcdé", 13) + "ôooo", w300 = "Z" + Repete("ábcdé", 59) + "ôooo";
  const std::string w70Ate60 = "Ç" + Repete("ábcdé", 11) + "ábcd";
  const std::string w300Ate250 = "Z" + Repete("ábcdé", 49) + "ábcd", w300Ate60 = "Z" + Repete("ábcdé", 11) + "ábcd";
  struct TPasso {
    int Empresa;
    const char* Codigo;
    std::string Descricao, Apelido;  // "" no nickname given
    int IPI;                         // -1 none given
    std::string Registro;            // exit code|description|nickname|IPI situation's row
  };
  const std::vector<TPasso> cPassos = {
      {1, "T1", w70, "", 5, "T1|" + w70 + "|" + w70Ate60 + "|22"},
      {1, "  T1 ", "   " + w70 + "  ", "", 0, "T1|" + w70 + "|" + w70Ate60 + "|21"},
      {1, "T1", w300, " " + w70 + " ", -1, "T1|" + w300Ate250 + "|" + w70Ate60 + "|21"},
      {1, "T1\t", " " + w300Ate250 + "outro fim ", w300 + "x", 50, "T1|" + w300Ate250 + "|" + w300Ate60 + "|23"},
      {1, "T1", "\t" + w70, "  ", 123, "T1|" + w70 + "|" + w300Ate60 + "|23"},
      {2, " T1", w300 + "   ", "", 5, "T1|" + w300Ate250 + "|" + w300Ate60 + "|22"},
  };
  TImportacaoCadProdutos w(FDono.get());
  w.SetDAOProduto(P);
  int wProduto = 0;
  for (size_t k = 0; k < cPassos.size(); ++k) {
    const TPasso& p = cPassos[k];
    w.InicializaVariaveis();
    w.SetCodEmpLay(p.Empresa);
    w.SetCodProdLay(p.Codigo);
    w.SetDescProdLay(p.Descricao);
    if (!p.Apelido.empty()) w.SetApelidoLay(p.Apelido);
    w.SetCODEXPCSTIPIEntLay(p.IPI);
    const int c = w.SetRegistro(true);
    if (p.Empresa == 1 && wProduto == 0) wProduto = c;
    if (p.Empresa == 1) {
      EXPECT_EQ(c, wProduto) << "passo " << k;
    }
    P->CommitRetanning();
    EXPECT_EQ(Linhas("SELECT BDCODSAIDA, BDDESCPROD, BDAPEPROD, BDCODCSTIPIENT FROM TCADPRO_VINC WHERE BDCODEMP = " +
                     std::to_string(p.Empresa) + " AND BDCODPROD = '" + std::to_string(c) + "'"),
              std::vector<std::string>{p.Registro})
        << "passo " << k;
  }
}

// A known product met again line after line: given what it was given before it is left as it is,
// and it takes again what it was given where its row no longer holds it (another writer changed the
// description, a situation code, a rate or the unit in between); a single value given otherwise
// (rate, NCM, IPI situation, CEST, description, unit) is written. Held in memory through the steps
// and stored after each step (the product read back from the database); company 2 apart.
TEST_F(ImportacaoServicoProdutoA170, ProductWriterWritesAKnownProductsRowWhereItNoLongerHoldsWhatItIsGiven) {
  for (auto [c, o] : {std::pair{21, "00"}, std::pair{22, "05"}, std::pair{23, "50"}})
    FBanco.Conexao().ExecSQL("insert into OKA_BASE_TTABCSTIPI (BDCODCSTIPI, BDCSTIPI) values (" + std::to_string(c) +
                             ", '" + o + "')");
  struct TDados {
    const char* Descricao = "Água";
    const char* CST = "50";
    const char* Aliquota = "1.65";
    const char* Unidade = "UN";
    int NCM = 22021000;
    int IPI = 5;
    const char* CEST = "03.001.00";
  };
  struct TPasso {
    int Empresa;
    TDados Dados;
    const char* Coluna = nullptr;  // changed by another writer before the step, to Valor
    Variant Valor = Variant();
    std::string Registro = {};  // description|PIS situation's row|rate|unit|NCM|IPI situation's row|CEST
  };
  const std::string cBase = "Água|150|1.65|1|22021000|22|300100";
  TDados wAliq, wNCM, wIPI, wCEST, wDesc, wUnid;
  wAliq.Aliquota = "0.65";
  wNCM.NCM = 22011000;
  wIPI.IPI = 50;
  wCEST.CEST = "03.002.00";
  wDesc.Descricao = "Água com gás";
  wUnid.Unidade = "CX";
  const std::vector<TPasso> cPassos = {
      {1, {}, nullptr, {}, cBase},
      {1, {}, nullptr, {}, cBase},
      {1, {}, nullptr, {}, cBase},
      {1, {}, "BDDESCPROD", Variant(std::string("Mudada")), cBase},
      {1, {}, "BDCODCSTPISENT", Variant(170), cBase},
      {1, {}, "BDALIQPISENT", Variant(Currency::Parse("9")), cBase},
      {1, {}, "BDCODUNIMED", Variant(), cBase},
      {1, {}, "BDCODCEST", Variant(1), cBase},
      // (each value given otherwise, then the values of before again)
      {1, wAliq, nullptr, {}, "Água|150|0.65|1|22021000|22|300100"},
      {1, {}, nullptr, {}, cBase},
      {1, wNCM, nullptr, {}, "Água|150|1.65|1|22011000|22|300100"},
      {1, {}, nullptr, {}, cBase},
      {1, wIPI, nullptr, {}, "Água|150|1.65|1|22021000|23|300100"},
      {1, {}, nullptr, {}, cBase},
      {1, wCEST, nullptr, {}, "Água|150|1.65|1|22021000|22|300200"},
      {1, {}, nullptr, {}, cBase},
      {1, wDesc, nullptr, {}, "Água com gás|150|1.65|1|22021000|22|300100"},
      {1, {}, nullptr, {}, cBase},
      {1, wUnid, nullptr, {}, "Água|150|1.65|2|22021000|22|300100"},
      {1, {}, nullptr, {}, cBase},
      {2, {}, nullptr, {}, cBase},
      {2, {}, "BDDESCPROD", Variant(std::string("Da outra")), cBase},
      {1, {}, nullptr, {}, cBase},
  };
  for (const bool wGuarda : {false, true}) {
    SCOPED_TRACE(wGuarda ? "stored after each step" : "held in memory");
    NovaExecucao();
    auto* U = CriaMgrTabela<TDAOFactory>(FDono.get(), LigacaoTabela("TUNIDADEMEDIDA", true));
    U->CommandText("select * from TUNIDADEMEDIDA where BDCODUNIMED = -1");
    TImportacaoCadProdutos w(FDono.get());
    w.SetDAOProduto(P);
    w.SetDAOUnidadeMedida(U);
    std::map<int, int> wProdutos;
    // (an amount with the decimal point, as Linhas gives it)
    auto Ponto = [](std::string v) {
      std::replace(v.begin(), v.end(), ',', '.');
      return v;
    };
    for (size_t k = 0; k < cPassos.size(); ++k) {
      const TPasso& p = cPassos[k];
      const std::string wCodigo = wProdutos.count(p.Empresa) ? std::to_string(wProdutos[p.Empresa]) : std::string();
      if (p.Coluna) {
        ASSERT_TRUE(P->SearchKey("BDCODEMP;BDCODPROD", {Variant(p.Empresa), Variant(wCodigo)})) << k;
        P->Edit();
        P->FieldByName(p.Coluna).SetAsVariant(p.Valor);
        P->Post();
      }
      w.InicializaVariaveis();
      w.SetCodEmpLay(p.Empresa);
      w.SetCodProdLay("K1");
      w.SetDescProdLay(p.Dados.Descricao);
      w.SetApelidoLay("K");
      w.SetApeUnimedLay(p.Dados.Unidade);
      w.SetCSTPISEntLay(p.Dados.CST);
      w.SetAliqPISEntLay(M(p.Dados.Aliquota));
      w.SetNCMProdLay(p.Dados.NCM);
      w.SetCODEXPCSTIPIEntLay(p.Dados.IPI);
      w.SetCESTLay(p.Dados.CEST);
      const int c = w.SetRegistro(true);
      if (!wProdutos.count(p.Empresa)) wProdutos[p.Empresa] = c;
      EXPECT_EQ(c, wProdutos[p.Empresa]) << "passo " << k;
      std::string wLinha;
      if (wGuarda) {
        P->CommitRetanning();
        U->CommitRetanning();
        const auto r = Linhas("SELECT BDDESCPROD, BDCODCSTPISENT, BDALIQPISENT, BDCODUNIMED, BDNCMPROD, BDCODCSTIPIENT, "
                              "BDCODCEST FROM TCADPRO_VINC WHERE BDCODEMP = " + std::to_string(p.Empresa) +
                              " AND BDCODSAIDA = 'K1'");
        ASSERT_EQ(r.size(), 1u) << "passo " << k;
        wLinha = r[0];
      } else {
        ASSERT_TRUE(P->SearchKey("BDCODEMP;BDCODPROD", {Variant(p.Empresa), Variant(std::to_string(c))})) << k;
        for (const char* n : {"BDDESCPROD", "BDCODCSTPISENT", "BDALIQPISENT", "BDCODUNIMED", "BDNCMPROD",
                              "BDCODCSTIPIENT", "BDCODCEST"}) {
          TField& f = P->FieldByName(n);
          if (std::string(n) != "BDDESCPROD") wLinha += "|";
          wLinha += f.IsNull()                           ? std::string("-")
                    : std::string(n) == "BDALIQPISENT" ? Ponto(f.AsCurrency().ToFixed(2))
                                                       : f.AsString();
        }
      }
      EXPECT_EQ(wLinha, p.Registro) << "passo " << k;
    }
    if (!wGuarda) {
      P->CommitRetanning();
      U->CommitRetanning();
    }
    EXPECT_EQ(Linhas("SELECT BDCODEMP, BDDESCPROD, BDCODCSTPISENT, BDALIQPISENT, BDCODUNIMED, BDNCMPROD, "
                     "BDCODCSTIPIENT, BDCODCEST FROM TCADPRO_VINC WHERE BDCODSAIDA = 'K1' ORDER BY 1"),
              (std::vector<std::string>{"1|" + cBase, "2|" + cBase}));
    EXPECT_EQ(Linhas("SELECT BDCODUNIMED, BDAPEUNIMED FROM TUNIDADEMEDIDA ORDER BY 1"),
              (std::vector<std::string>{"1|UN", "2|CX"}));
  }
}

}  // namespace ImportacaoServicoProdutoA170Test_
