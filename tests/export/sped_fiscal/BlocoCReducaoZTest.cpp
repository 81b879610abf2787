// Cash-register readings in the EFD ICMS/IPI file: machines, readings, totals by rate, item
// summaries, stored analytic rows, ECF documents with their items and ST complements saved through
// the Redução Z managers as the reading screens save them. Profile B writes C400 to C490 from the
// item summaries, profile A from the ECF documents, profile C its analytic totals from the reading's
// own totals, and the passenger-ticket machines the D350 family of block D. A second export is
// byte-equal, another company writes none, and the file passes the structural check.

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "entries/headers/Observacao.h"
#include "export/sped_fiscal/ExportacaoEfdTeste.h"
#include "export/sped_fiscal/ImportacaoSpedIdaVoltaTeste.h"
#include "platform/kvt/dao/DAOFactory.h"
#include "platform/rtl/Currency.h"
#include "platform/rtl/DateTime.h"
#include "redz/uOKA_BASE_TCADMAQMRCDBMGR.h"
#include "redz/uOKA_EMP_TDOCECFDBMGR.h"
#include "redz/uOKA_EMP_TMOVC480_1250DBMGR.h"
#include "redz/uOKA_EMP_TREDZC425ALIQDBMGR.h"
#include "redz/uOKA_EMP_TREDZC425DBMGR.h"
#include "redz/uOKA_EMP_TREDZC490DBMGR.h"
#include "redz/uOKA_EMP_TREDZDBMGR.h"
#include "redz/uOKA_EMP_TREDZVARALIQDBMGR.h"
#include "support/CenarioLivros.h"
#include "support/OrfaosDocumentos.h"

namespace escrita {
namespace BlocoCReducaoZTest_ {

using C = teste::TCenarioLivros;
using TColunasRedZ = std::vector<std::pair<const char*, Variant>>;

class BlocoCReducaoZ : public TExportacaoEfdTeste {
protected:
  TComponent FPosse{nullptr};
  int FEmp = C::cEmpresa;  // the company the helpers save for

  void SetUp() override {
    TExportacaoEfdTeste::SetUp();
    // Reference data the host loads whole: document models, the ST reasons, units, products (the
    // CSTs are the official table's: 1 "000", 5 "040", 9 "060").
    Exec("update or insert into OKA_BASE_TTABDOCFIS (BDCODDOCFIS, BDDOCFIS, BDDESCDOCFIS) values (90, '2D', "
         "'Cupom fiscal') matching (BDCODDOCFIS)");
    Exec("update or insert into OKA_BASE_TTABINFAD57 (BDORDEM57, BDCODAJUR, BDDESCAJUR) values (1, 'SP100', "
         "'Restituição') matching (BDORDEM57)");
    Exec("insert into TUNIDADEMEDIDA (BDCODUNIMED, BDAPEUNIMED, BDDESCUNIMED) values (91, 'KG', 'Quilograma')");
    for (int e : {C::cEmpresa, C::cEmpresaDestino})
      for (int p : {2, 3})
        Exec("insert into TCADPRO_VINC (BDCODEMP, BDCODPROD, BDDESCPROD, BDCODSAIDA, BDCODUNIMED) values (" +
             std::to_string(e) + ", '" + std::to_string(p) + "', 'Produto " + std::to_string(p) + "', 'P" +
             std::to_string(p) + "', 91)");
  }

  // One row through its manager, as the screen posts it (the rows a screen keeps in memory until it
  // saves the reading, prMemoria, are saved then).
  static void Grava(TDAOFactory* m, const char* prTabela, const TColunasRedZ& prColunas, bool prMemoria = false) {
    m->CommandText(std::string("select * from ") + prTabela + " where 1 = 0");
    m->Append();
    for (const auto& [c, v] : prColunas) m->FN(c).SetAsVariant(v);
    m->Post();
    if (prMemoria) m->CommitRetanning();
  }
  void Maquina(int prOrdem, int prNumero, const char* prSerie, int prTipo, double prGTInicial = 1000) {
    Grava(TOKA_BASE_TCADMAQMRCMGR::CreateMGR(&FPosse, true, false, false), "OKA_BASE_TCADMAQMRC",
          {{"BDCODEMP", FEmp}, {"BDORDEMMAQ", prOrdem}, {"BDNRMAQ", prNumero}, {"BDSERIEMAQ", prSerie},
           {"BDTIPOMAQ", prTipo}, {"BDVALGTINI", prGTInicial}});
  }
  // A reading of March 2024 of the machine, with its partial totals.
  void Leitura(int prChave, int prMaq, int prDia, int prCRO, int prCRZ, int prCOO, const char* prVendaBruta,
               const TColunasRedZ& prTotais = {}) {
    TColunasRedZ c{{"BDCODEMP", FEmp}, {"BDCHAVE", prChave},     {"BDORDEMMAQ", prMaq},
                   {"BDDATAREDZ", EncodeDate(2024, 3, prDia)},          {"BDPOSCRO", prCRO},
                   {"BDPOSCRZ", prCRZ},       {"BDNUMCOO", prCOO},      {"BDNUMCUPINI", 100},
                   {"BDNUMCUPFIN", 150},      {"BDVALGTFINAL", Currency(10000)},
                   {"BDVALVENBRU", Currency::Parse(prVendaBruta)}};
    for (const auto& t : prTotais) c.push_back(t);
    Grava(TOKA_EMP_TREDZMGR::CreateMGR(&FPosse, true, false, false), "OKA_EMP_TREDZ", c);
  }
  void Aliquota(int prChave, int prOrdem, double prAliq, double prBase) {
    Grava(TOKA_EMP_TREDZVARALIQMGR::CreateMgr(&FPosse, true, false, false, false), "OKA_EMP_TREDZVARALIQ",
          {{"BDCODEMP", FEmp}, {"BDCHAVE", prChave}, {"BDORDEMICMS", prOrdem}, {"BDALIQICMS", Currency(prAliq)},
           {"BDBASEICMS", Currency(prBase)}, {"BDVLRICMS", Currency(prBase * prAliq / 100)}}, true);
  }
  void AliquotaISS(int prChave, double prAliq, double prBase) {
    Grava(TOKA_EMP_TREDZVARALIQISSMGR::CreateMgr(&FPosse, true, false, false, false), "OKA_EMP_TREDZVARALIQISS",
          {{"BDCODEMP", FEmp}, {"BDCHAVE", prChave}, {"BDORDEMISS", 1}, {"BDALIQISS", Currency(prAliq)},
           {"BDBASEISS", Currency(prBase)}, {"BDVLRISS", Currency(prBase * prAliq / 100)}}, true);
  }
  // An item summary under an ICMS rate row (taxed) or without one (prOrdemICMS 0).
  void Resumo(int prChave, int prOrdemICMS, int prTot, int prOrdem, int prProd, double prValor, int prCST,
              double prAliq) {
    TColunasRedZ c{{"BDCODEMP", FEmp}, {"BDCHAVE", prChave},   {"BDORDEMTOT", prTot},
                   {"BDORDEMC425", prOrdem},  {"BDCODPROD", prProd},   {"BDQTDACU", 2.0},
                   {"BDVLRACU", prValor},     {"BDCODNAT", C::cNaturezaSaida}, {"BDCODCSTICMS", prCST},
                   {"BDALIQTOT", prAliq},     {"BDBASEICMS", prAliq > 0 ? prValor : 0.0},
                   {"BDVLRICMS", prValor * prAliq / 100}, {"BDVLRPIS", 0.5}, {"BDVLRCOFINS", 2.25}};
    if (prOrdemICMS) {
      c.push_back({"BDORDEMICMS", prOrdemICMS});
      Grava(TOKA_EMP_TREDZC425ALIQMGR::CreateMgr(&FPosse, true, false, false), "OKA_EMP_TREDZC425ALIQ", c, true);
    } else {
      Grava(TOKA_EMP_TREDZC425MGR::CreateMgr(&FPosse, true, false, false, false), "OKA_EMP_TREDZC425", c);
    }
  }
  void Analitico(int prChave, int prOrdem, int prCST, double prAliq, double prValor, double prBase, int prObs = 0) {
    TColunasRedZ c{{"BDCODEMP", FEmp}, {"BDCHAVE", prChave}, {"BDORDEMTOT", prOrdem},
                   {"BDCODNAT", C::cNaturezaSaida}, {"BDCODCSTICMS", prCST}, {"BDALIQTOT", prAliq},
                   {"BDVLROPER", prValor}, {"BDBASEICMS", prBase}, {"BDVLRICMS", prBase * prAliq / 100}};
    if (prObs) c.push_back({"BDCODOBS", prObs});
    Grava(TOKA_EMP_TREDZC490MGR::CreateMGR(&FPosse, true, false, false), "OKA_EMP_TREDZC490", c, true);
  }
  // An observation of the registry with its export code.
  void Observacao(int prCodigo, const char* prCodExp) {
    auto* o = TObservacaoMGR::CreateMgr(&FPosse, true, false, false);
    o->CommandText("select * from OKA_BASE_TOBSERVACAO where 1 = 0");
    o->Append();
    o->SetCODOBS(prCodigo);
    o->SetCODEMP(FEmp);
    o->SetCODEXP(prCodExp);
    o->SetNOMEOBS("Venda por equipamento");
    o->Post();
  }
  void Documento(int prChave, int prOrdem, int prCOO, int prSituacao, double prTotal) {
    Grava(TOKA_EMP_TDOCECFMGR::CreateMGR(&FPosse, true, false, false, false), "OKA_EMP_TDOCECF",
          {{"BDCODEMP", FEmp}, {"BDCHAVE", prChave}, {"BDORDEMDOCECF", prOrdem}, {"BDCODDOCFIS", 90},
           {"BDCODSITNF", prSituacao}, {"BDNUMDOCCOO", prCOO}, {"BDDATAEMI", EncodeDate(2024, 3, 5)},
           {"BDVALTOT", prTotal}, {"BDVALPIS", 0.0}, {"BDVALCOFINS", 0.0}});
  }
  void Item(int prChave, int prDoc, int prOrdem, int prProd, int prCST, double prAliq, double prValor, double prQtd,
            double prCanc) {
    Grava(TOKA_EMP_TITEMDOCECFMGR::CreateMGR(&FPosse, true, false, false, false), "OKA_EMP_TITEMDOCECF",
          {{"BDCODEMP", FEmp}, {"BDCHAVE", prChave}, {"BDORDEMDOCECF", prDoc}, {"BDORDEMITEM", prOrdem},
           {"BDCODPROD", prProd}, {"BDCODNAT", C::cNaturezaSaida}, {"BDCODCSTICMS", prCST}, {"BDQTDITEM", prQtd},
           {"BDQTDITEMCAN", prCanc}, {"BDVLRTOTPRO", prValor}, {"BDALIQICMS", prAliq}, {"BDVLRPIS", 0.0},
           {"BDVLRCOFINS", 0.0}});
  }
  void Perfil(int prPerfil, bool prGeraC490 = false) {
    Exec("update TEMPRESAS set BDPERFILSPED = " + std::to_string(prPerfil) + ", BDGERAC490 = '" +
         (prGeraC490 ? "TRUE" : "FALSE") + "' where BDCODEMP = " + std::to_string(C::cEmpresa));
  }
  // Both companies of a there-and-back test: the other one with a CNPJ of its own, both with export
  // parameters, products without an exit code (the file names them by their own codes, which the
  // other company's registry holds too) and the profile; the other company keeps the product lines
  // of its exits (a company that keeps none keeps no item summaries of its readings either).
  void PreparaIdaVolta(int prPerfil) {
    Exec("UPDATE TEMPRESAS SET BDCNPJEMP = '98.765.432/0001-98' WHERE BDCODEMP = " + std::to_string(C::cEmpresaDestino) +
         " AND COALESCE(BDCNPJEMP, '') = ''");
    for (int e : {C::cEmpresa, C::cEmpresaDestino}) {
      Parametros(e);
      for (int p : {4, 5})
        Exec("insert into TCADPRO_VINC (BDCODEMP, BDCODPROD, BDDESCPROD, BDCODUNIMED) values (" + std::to_string(e) +
             ", '" + std::to_string(p) + "', 'Produto " + std::to_string(p) + "', 91)");
      Exec("update TEMPRESAS set BDPERFILSPED = " + std::to_string(prPerfil) +
           ", BDGERAC490 = 'FALSE' where BDCODEMP = " + std::to_string(e));
    }
    Exec("update OKA_EMP_TPARLANCAMENTOS set BDLANPROSAI = 'TRUE' where BDCODEMP = " + std::to_string(C::cEmpresaDestino));
  }
  // The cash-register lines of a file (block C and block D).
  static std::vector<std::string> Leituras(const std::string& a) {
    std::vector<std::string> w = C4(a);
    for (const std::string& l : D3(a)) w.push_back(l);
    return w;
  }
  // The company's file of March 2024 gives prEsperado; imported into the other company by the SPED
  // import as the host runs it, it gives back the same lines there (those prCompara picks; the other
  // company's file passes the structural check unless prItensSemProduto); a second import of the
  // file changes nothing, and the first company's file is as it was.
  void ConfereIdaVolta(const std::vector<std::string>& prEsperado,
                       const std::function<bool(const std::string&)>& prCompara, bool prItensSemProduto = false) {
    Conferir();
    const std::string a = Exporta(C::cEmpresa, 2024, 3);
    ASSERT_EQ(Leituras(a), prEsperado) << a;
    std::vector<std::string> wVolta;
    for (const std::string& l : prEsperado)
      if (prCompara(l)) wVolta.push_back(l);
    teste::TImportacaoSpedIdaVolta wIdaVolta(FBanco.Conexao());
    wIdaVolta.TipoMaquina = "2";
    const std::string wArquivo = wIdaVolta.ComoDaEmpresa(a, C::cEmpresaDestino);
    for (int wVez = 1; wVez <= 2; ++wVez) {
      const std::vector<std::string> m =
          wIdaVolta.Importa(C::cEmpresaDestino, wArquivo, EncodeDate(2024, 3, 1), EncodeDate(2024, 3, 31));
      std::vector<std::string> wOutra;
      for (const std::string& l : Leituras(Exporta(C::cEmpresaDestino, 2024, 3, !prItensSemProduto)))
        if (prCompara(l)) wOutra.push_back(l);
      EXPECT_EQ(wOutra, wVolta) << "run " << wVez << "\n" << ::testing::PrintToString(m);
      Conferir();
      const auto o = teste::OrfaosDocumentos(FBanco.Conexao());
      EXPECT_TRUE(o.empty()) << teste::DescreveOrfaos(o);
    }
    EXPECT_EQ(Exporta(C::cEmpresa, 2024, 3), a);
  }
  // Profile B: two machines, the first with a reading of every kind of partial total and one of
  // gross sale 0, the second with a reading of its own rate. The second machine's reading has its
  // own rate total and summary (only the first reading of a file kept its rate totals).
  void IdaVoltaPerfilB(const std::function<bool(const std::string&)>& prCompara) {
    C c(FBanco.Conexao());
    PreparaIdaVolta(1);
    Maquina(1, 1, "BE01", 2);
    Maquina(2, 2, "BE02", 2);
    Leitura(1, 1, 5, 1234, 7, 99, "400",
            {{"BDISENTASICMS", Currency(50)}, {"BDVALCANCICMS", Currency(5)}, {"BDSTICMS", Currency(100)}});
    Aliquota(1, 1, 18, 250);
    Resumo(1, 1, 1, 1, 4, 150, 1, 18);
    Resumo(1, 1, 1, 2, 5, 100, 1, 18);
    Resumo(1, 0, 6, 1, 4, 50, 5, 0);
    Resumo(1, 0, 5, 1, 5, 100, 9, 0);
    Analitico(1, 1, 1, 18, 250, 250);
    Observacao(21, "OBS21");
    Analitico(1, 2, 5, 0, 50, 0, 21);
    Analitico(1, 3, 9, 0, 100, 0);
    Leitura(2, 1, 6, 12, 8, 160, "0");
    Leitura(3, 2, 7, 3, 20, 300, "100");
    Aliquota(3, 1, 7, 100);
    Resumo(3, 1, 1, 1, 4, 100, 1, 7);
    Analitico(3, 1, 1, 7, 100, 100);
    ConfereIdaVolta({"|C400|2D|3|BE01|1|",
                     "|C405|05032024|234|7|99|10000,00|400,00|",
                     "|C410|0,00|0,00|",
                     "|C420|CAN-T|5,00|||",
                     "|C420|T1800|250,00|0||",
                     "|C425|4|2,000|KG|150,00|0,50|2,25|",
                     "|C425|5|2,000|KG|100,00|0,50|2,25|",
                     "|C420|F1|100,00|||",
                     "|C425|5|2,000|KG|100,00|0,50|2,25|",
                     "|C420|I1|50,00|||",
                     "|C425|4|2,000|KG|50,00|0,50|2,25|",
                     "|C490|000|5102|18,00|250,00|250,00|45,00||",
                     "|C490|040|5102|0,00|50,00|0,00|0,00|OBS21|",
                     "|C490|060|5102|0,00|100,00|0,00|0,00||",
                     "|C405|06032024|12|8|160|10000,00|0,00|",
                     "|C400|2D|3|BE02|2|",
                     "|C405|07032024|3|20|300|10000,00|100,00|",
                     "|C410|0,00|0,00|",
                     "|C420|T0700|100,00|0||",
                     "|C425|4|2,000|KG|100,00|0,50|2,25|",
                     "|C490|000|5102|7,00|100,00|100,00|7,00||"},
                    prCompara);
  }
  // Profile A: a reading with its not-taxed total and two rates, an ECF document with items of two
  // rates and a substituted item with a cancelled unit, a cancelled document; and a passenger-ticket
  // machine's reading in block D.
  void IdaVoltaPerfilA(const std::function<bool(const std::string&)>& prCompara, bool prItensSemProduto) {
    C c(FBanco.Conexao());
    PreparaIdaVolta(0);
    Maquina(1, 1, "BE01", 2);
    Maquina(2, 5, "TK05", 3);
    Leitura(1, 1, 5, 30, 7, 99, "450", {{"BDNAOINCIDICMS", Currency(150)}});
    Aliquota(1, 1, 18, 200);
    Aliquota(1, 2, 7, 100);
    Documento(1, 1, 10, 0, 300);
    Item(1, 1, 1, 4, 1, 18, 200, 1, 0);
    Item(1, 1, 2, 5, 1, 7, 100, 1, 0);
    Item(1, 1, 3, 4, 9, 18, 100, 2, 1);
    Documento(1, 2, 11, 2, 70);
    Item(1, 2, 1, 4, 1, 18, 70, 1, 0);
    Leitura(2, 2, 5, 3, 7, 99, "150");
    Aliquota(2, 1, 12, 150);
    Resumo(2, 1, 1, 1, 4, 150, 1, 12);
    ConfereIdaVolta({"|C400|2D|3|BE01|1|",
                     "|C405|05032024|30|7|99|10000,00|450,00|",
                     "|C410|0,00|0,00|",
                     "|C420|N1|150,00|||",
                     "|C420|T0700|100,00|1||",
                     "|C420|T1800|200,00|1||",
                     "|C460|2D|00|10|05032024|300,00|0,00|0,00|||",
                     "|C470|4|1,000|0,000|KG|200,00|000|5102|18,00|0,00|0,00|",
                     "|C470|5|1,000|0,000|KG|100,00|000|5102|7,00|0,00|0,00|",
                     "|C470|4|2,000|1,000|KG|100,00|060|5102|18,00|0,00|0,00|",
                     "|C460|2D|02|11|||||||",
                     "|C490|000|5102|7,00|100,00|100,00|7,00||",
                     "|C490|000|5102|18,00|200,00|200,00|36,00||",
                     "|C490|060|5102|18,00|100,00|0,00|0,00||",
                     "|D350|2E|4|TK05|5|",
                     "|D355|05032024|3|7|99|10000,00|150,00|",
                     "|D365|T1200|150,00|0||",
                     "|D370||150,00|2|150,00|18,00|",
                     "|D390|000|5102|12,00|150,00|0,00|0,00|0,00|150,00|18,00||"},
                      prCompara, prItensSemProduto);
  }
  // The lines of the item summaries and of the ECF documents' items, which name their product (the
  // imported ones have none).
  static bool SemItens(const std::string& l) {
    for (const char* r : {"|C425|", "|C470|"})
      if (l.rfind(r, 0) == 0) return false;
    return true;
  }
  static bool Todas(const std::string&) { return true; }
  static std::vector<std::string> Linhas(const std::string& prArquivo, const char* prPrefixo) {
    std::vector<std::string> w;
    for (const auto& l : teste::LinhasEfd(prArquivo))
      if (l.rfind(prPrefixo, 0) == 0) w.push_back(l);
    return w;
  }
  static std::vector<std::string> C4(const std::string& a) { return Linhas(a, "|C4"); }
  static std::vector<std::string> D3(const std::string& a) { return Linhas(a, "|D3"); }
};

// Profile B: the item summaries under their rate's partial total (two summaries of 18 % under one
// T1800), the exempt total before its summary, the stored analytic rows once each however many
// summary groups the reading has; a passenger-ticket machine and a reading without machine stay out
// of block C.
TEST_F(BlocoCReducaoZ, ProfileBWritesSummariesUnderTheirTotalsAndTheStoredAnalyticRowsOnce) {
  C c(FBanco.Conexao());
  Parametros(C::cEmpresa);
  Parametros(C::cEmpresaDestino);
  Maquina(1, 1, "BE01", 2);
  Maquina(2, 5, "TK05", 3);
  Leitura(1, 1, 5, 1234, 7, 0, "300", {{"BDISENTASICMS", Currency(50)}, {"BDVALCANCICMS", Currency(5)}});
  Aliquota(1, 1, 18, 250);
  Resumo(1, 1, 1, 1, 2, 150, 1, 18);
  Resumo(1, 1, 1, 2, 3, 100, 1, 18);
  Resumo(1, 0, 6, 1, 2, 50, 5, 0);
  Analitico(1, 1, 1, 18, 250, 250);
  Observacao(21, "OBS21");
  Analitico(1, 2, 5, 0, 50, 0, 21);
  // A second reading of the machine with gross sale 0 and CRO 12: its own C405, no C410.
  Leitura(2, 1, 6, 12, 8, 160, "0");
  // A passenger-ticket reading and a reading of a machine that is not registered.
  Leitura(3, 2, 5, 1, 1, 10, "80");
  Leitura(4, 9, 5, 1, 1, 10, "90");
  // The other company's reading under the same key, with a rate and a stored row of its own.
  FEmp = C::cEmpresaDestino;
  Maquina(1, 7, "XX07", 2);
  Leitura(1, 1, 5, 1, 1, 10, "40");
  Aliquota(1, 1, 25, 40);
  Resumo(1, 1, 1, 1, 2, 40, 1, 25);
  Analitico(1, 1, 1, 25, 40, 40);
  FEmp = C::cEmpresa;
  Perfil(1);
  Exec("update TEMPRESAS set BDPERFILSPED = 1 where BDCODEMP = " + std::to_string(C::cEmpresaDestino));
  Conferir();

  const std::string a = Exporta(C::cEmpresa, 2024, 3);
  const std::vector<std::string> w{
      "|C400|2D|3|BE01|1|",
      "|C405|05032024|234|7|150|10000,00|300,00|",
      "|C410|0,00|0,00|",
      "|C420|CAN-T|5,00|||",
      "|C420|T1800|250,00|0||",
      "|C425|P2|2,000|KG|150,00|0,50|2,25|",
      "|C425|P3|2,000|KG|100,00|0,50|2,25|",
      "|C420|I1|50,00|||",
      "|C425|P2|2,000|KG|50,00|0,50|2,25|",
      "|C490|000|5102|18,00|250,00|250,00|45,00||",
      "|C490|040|5102|0,00|50,00|0,00|0,00|OBS21|",
      "|C405|06032024|12|8|160|10000,00|0,00|",
  };
  EXPECT_EQ(C4(a), w) << a;
  EXPECT_NE(a.find("|0200|P2|"), std::string::npos);
  EXPECT_NE(a.find("|0190|KG|"), std::string::npos);
  EXPECT_NE(a.find("|0460|OBS21|Venda por equipamento|"), std::string::npos);
  // The ticket machine's reading goes to block D (profile B: no D370), the unregistered to none.
  EXPECT_EQ(D3(a), (std::vector<std::string>{"|D350|2E|4|TK05|5|", "|D355|05032024|1|1|10|10000,00|80,00|"})) << a;
  EXPECT_EQ(Exporta(C::cEmpresa, 2024, 3), a);
  // The other company writes its own reading only.
  const std::vector<std::string> wOutra = C4(Exporta(C::cEmpresaDestino, 2024, 3));
  EXPECT_EQ(wOutra, (std::vector<std::string>{"|C400|2D|3|XX07|7|", "|C405|05032024|1|1|10|10000,00|40,00|",
                                              "|C410|0,00|0,00|", "|C420|T2500|40,00|0||",
                                              "|C425|P2|2,000|KG|40,00|0,50|2,25|",
                                              "|C490|000|5102|25,00|40,00|40,00|10,00||"}));

  // Built from the summaries (the company's option), the analytic totals are the groups' own.
  Perfil(1, true);
  const std::vector<std::string> wGerado = C4(Exporta(C::cEmpresa, 2024, 3));
  ASSERT_GE(wGerado.size(), 11u);
  EXPECT_EQ(std::vector<std::string>(wGerado.begin() + 9, wGerado.begin() + 11),
            (std::vector<std::string>{"|C490|000|5102|18,00|250,00|250,00|45,00||",
                                      "|C490|040|5102|0,00|50,00|0,00|0,00||"}));
  Conferir();
}

// Profile B there and back, the item summaries aside: machines, readings, partial totals and
// the stored analytic rows with their observation come back the same, twice.
TEST_F(BlocoCReducaoZ, ProfileBReadingsImportedIntoAnotherCompanyExportTheSameLines) { IdaVoltaPerfilB(SemItens); }

// The same with the item summaries: the imported C425 rows (and C470 rows) name the registry's
// product of the file's item code, so every summary comes back under its product.
TEST_F(BlocoCReducaoZ, ProfileBItemSummariesComeBackWithTheirProducts) { IdaVoltaPerfilB(Todas); }

// Profile A there and back, the document items aside: the documents with their situation and
// totals, the rate totals, the analytic totals summed from the items and block D's ticket readings
// with their summary come back the same, twice. (The imported items have no product: their lines
// lack the item code and fail the structural check.)
TEST_F(BlocoCReducaoZ, ProfileADocumentsAndTicketsImportedIntoAnotherCompanyExportTheSameLines) {
  IdaVoltaPerfilA(SemItens, true);
}

// The same with the items, each under its product.
TEST_F(BlocoCReducaoZ, ProfileADocumentItemsComeBackWithTheirProducts) {
  IdaVoltaPerfilA(Todas, false);
}

// A machine registered again with another initial grand total (the same number and series) opens a
// C400 of its own for its readings.
TEST_F(BlocoCReducaoZ, AMachineWithAnotherInitialGrandTotalOpensItsOwnC400) {
  C c(FBanco.Conexao());
  Parametros(C::cEmpresa);
  Maquina(1, 1, "BE01", 2);
  Maquina(4, 1, "BE01", 2, 2000);
  Leitura(5, 1, 7, 40, 9, 77, "0");
  Leitura(6, 4, 8, 41, 10, 90, "0");
  Perfil(1);
  const std::string a = Exporta(C::cEmpresa, 2024, 3);
  EXPECT_EQ(C4(a), (std::vector<std::string>{"|C400|2D|3|BE01|1|", "|C405|07032024|40|9|77|10000,00|0,00|",
                                             "|C400|2D|3|BE01|1|", "|C405|08032024|41|10|90|10000,00|0,00|"}))
      << a;
}

// Profile B: a rate without item summary writes its total (and the exempt total once) without
// C425; a machine of the same number with another series opens its own C400.
TEST_F(BlocoCReducaoZ, ProfileBRateWithoutSummaryAndAMachineOfAnotherSeries) {
  C c(FBanco.Conexao());
  Parametros(C::cEmpresa);
  Maquina(1, 1, "BE01", 2);
  Maquina(3, 1, "BE02", 2);
  Leitura(5, 1, 7, 40, 9, 77, "100", {{"BDISENTASICMS", Currency(20)}});
  Aliquota(5, 1, 12, 80);
  Aliquota(5, 2, 4.5, 0);
  Leitura(6, 3, 8, 1, 1, 5, "10");
  Perfil(1);
  const std::string a = Exporta(C::cEmpresa, 2024, 3);
  const std::vector<std::string> w{
      "|C400|2D|3|BE01|1|",
      "|C405|07032024|40|9|77|10000,00|100,00|",
      "|C410|0,00|0,00|",
      "|C420|I1|20,00|||",
      "|C420|T0450|0,00|0||",
      "|C420|T1200|80,00|0||",
      "|C400|2D|3|BE02|1|",
      "|C405|08032024|1|1|5|10000,00|10,00|",
      "|C410|0,00|0,00|",
  };
  EXPECT_EQ(C4(a), w) << a;
  EXPECT_EQ(Exporta(C::cEmpresa, 2024, 3), a);
}

// Profile A: the partial totals and the ICMS rates of the reading (its ISS rate adds no "T0000"),
// one C460 per document, its items with their cancelled quantity, the ST complement by its reason,
// and the analytic totals summed from the items (CST 060 without base nor tax).
TEST_F(BlocoCReducaoZ, ProfileAWritesTheDocumentsAndSumsTheirItems) {
  C c(FBanco.Conexao());
  Parametros(C::cEmpresa);
  Maquina(1, 1, "BE01", 2);
  Leitura(1, 1, 5, 30, 7, 99, "450", {{"BDNAOINCIDICMS", Currency(150)}});
  Aliquota(1, 1, 18, 200);
  Aliquota(1, 2, 7, 100);
  AliquotaISS(1, 5, 30);
  Documento(1, 1, 10, 0, 250);
  Item(1, 1, 1, 2, 1, 18, 100, 1, 0);
  Item(1, 1, 2, 3, 1, 18, 50, 1, 0);
  Item(1, 1, 3, 2, 9, 18, 100, 2, 1);
  Item(1, 1, 4, 3, 1, 18, 40, 2, 2);
  Documento(1, 2, 11, 2, 70);
  Item(1, 2, 1, 2, 1, 18, 70, 1, 0);
  Documento(1, 3, 12, 0, 0);
  Grava(TOKA_EMP_TMOVC480_1250MGR::CreateMgr(&FPosse, true, false, false), "OKA_EMP_TMOVC480_1250",
        {{"BDCODEMP", C::cEmpresa}, {"BDCHAVE", 1}, {"BDORDEMDOCECF", 1}, {"BDORDEMITEM", 1}, {"BDCODMOTIVO", 1},
         {"BDQTDCONVERTIDA", 1.0}, {"BDCODUNIMED", 91}, {"BDVLRUNICONVERTIDO", 100.0},
         {"BDVLRUNITICMSEFETIVO", 18.0}, {"BDVLRUNITICMSOP", 17.0}, {"BDVLRUNITICMSOPESTOQUE", 16.0},
         {"BDVLRUNITICMSSTESTOQUE", 15.0}, {"BDVLRUNITFCPSTESTOQUE", 1.0}, {"BDVLRUNITICMSSTRESTITUIR", 14.0},
         {"BDVLRUNITFCPSTRESTITUIR", 0.5}, {"BDVLRUNITICMSSTCOMPLEMENTAR", 13.0},
         {"BDVLRUNITFCPSTCOMPLEMENTAR", 0.25}}, true);
  Perfil(0);
  Conferir();

  const std::string a = Exporta(C::cEmpresa, 2024, 3);
  const std::vector<std::string> w{
      "|C400|2D|3|BE01|1|",
      "|C405|05032024|30|7|99|10000,00|450,00|",
      "|C410|0,00|0,00|",
      "|C420|N1|150,00|||",
      "|C420|T0700|100,00|1||",
      "|C420|T1800|200,00|1||",
      "|C460|2D|00|10|05032024|250,00|0,00|0,00|||",
      "|C470|P2|1,000|0,000|KG|100,00|000|5102|18,00|0,00|0,00|",
      "|C480|SP100|1,000000|KG|100,000000|18,000000||16,000000|15,000000|1,000000|14,000000|0,500000|||000|5102|",
      "|C470|P3|1,000|0,000|KG|50,00|000|5102|18,00|0,00|0,00|",
      "|C470|P2|2,000|1,000|KG|100,00|060|5102|18,00|0,00|0,00|",
      "|C460|2D|02|11|||||||",
      "|C460|2D|00|12|05032024|0,00|0,00|0,00|||",
      "|C490|000|5102|18,00|150,00|150,00|27,00||",
      "|C490|060|5102|18,00|100,00|0,00|0,00||",
  };
  EXPECT_EQ(C4(a), w) << a;
  EXPECT_EQ(Exporta(C::cEmpresa, 2024, 3), a);
  Conferir();
}

// The ST complement of an item sold by the kilogram, converted to boxes: the box is named by the
// C480 alone and is declared in 0190 (the file's structure check sees every unit a line names).
TEST_F(BlocoCReducaoZ, TheUnitOfAnSTComplementIsDeclaredIn0190) {
  C c(FBanco.Conexao());
  Parametros(C::cEmpresa);
  Exec("insert into TUNIDADEMEDIDA (BDCODUNIMED, BDAPEUNIMED, BDDESCUNIMED) values (92, 'cx', 'Caixa')");
  Maquina(1, 1, "BE01", 2);
  Leitura(1, 1, 5, 30, 7, 99, "1234,56");
  Aliquota(1, 1, 18, 1234.56);
  Documento(1, 1, 10, 0, 1234.56);
  Item(1, 1, 1, 2, 9, 18, 1234.56, 12, 0);
  Grava(TOKA_EMP_TMOVC480_1250MGR::CreateMgr(&FPosse, true, false, false), "OKA_EMP_TMOVC480_1250",
        {{"BDCODEMP", C::cEmpresa}, {"BDCHAVE", 1}, {"BDORDEMDOCECF", 1}, {"BDORDEMITEM", 1}, {"BDCODMOTIVO", 1},
         {"BDQTDCONVERTIDA", 2.0}, {"BDCODUNIMED", 92}, {"BDVLRUNICONVERTIDO", 617.28},
         {"BDVLRUNITICMSEFETIVO", 111.11}, {"BDVLRUNITICMSOPESTOQUE", 100.0}, {"BDVLRUNITICMSSTESTOQUE", 20.0},
         {"BDVLRUNITFCPSTESTOQUE", 2.0}, {"BDVLRUNITICMSSTRESTITUIR", 8.89}, {"BDVLRUNITFCPSTRESTITUIR", 0.5}},
        true);
  Perfil(0);
  const std::string a = Exporta(C::cEmpresa, 2024, 3);
  std::vector<std::string> w480, w0190;
  for (const auto& l : teste::LinhasEfd(a)) {
    size_t p = 0;  // (a C480 up to its unit)
    for (int k = 0; k < 4 && p != std::string::npos; ++k) p = l.find('|', p + 1);
    if (l.rfind("|C480|", 0) == 0) w480.push_back(l.substr(0, p + 1));
    if (l.rfind("|0190|CX|", 0) == 0 || l.rfind("|0190|KG|", 0) == 0) w0190.push_back(l);
  }
  EXPECT_EQ(w480, std::vector<std::string>{"|C480|SP100|2,000000|CX|"}) << a;
  EXPECT_EQ(w0190, (std::vector<std::string>{"|0190|CX|Caixa|", "|0190|KG|Quilograma|"})) << a;
  EXPECT_EQ(Exporta(C::cEmpresa, 2024, 3), a);
  Conferir();
}

// Profile C: no C410 nor C425; without analytic rows the reading's exempt total and its rates give
// the analytic totals, in the text order of their keys. A pipe in the machine's series does not
// shift the fields.
TEST_F(BlocoCReducaoZ, ProfileCBuildsTheAnalyticTotalsFromTheReading) {
  C c(FBanco.Conexao());
  Parametros(C::cEmpresa);
  Maquina(1, 1, "BE|01", 2);
  Leitura(1, 1, 5, 3, 7, 99, "330", {{"BDISENTASICMS", Currency(30)}});
  Aliquota(1, 1, 7, 100);
  Aliquota(1, 2, 18, 200);
  Perfil(2);
  const std::string a = Exporta(C::cEmpresa, 2024, 3);
  const std::vector<std::string> w{
      "|C400|2D|3|BE01|1|",
      "|C405|05032024|3|7|99|10000,00|330,00|",
      "|C420|I1|30,00|||",
      "|C420|T0700|100,00|0||",
      "|C420|T1800|200,00|0||",
      "|C490|000|5102|18,00|200,00|200,00|36,00||",
      "|C490|000|5102|7,00|100,00|100,00|7,00||",
      "|C490|040|5102|0,00|30,00|0,00|0,00||",
  };
  EXPECT_EQ(C4(a), w) << a;
  EXPECT_EQ(Exporta(C::cEmpresa, 2024, 3), a);
}

// Block D of a profile A company: the ticket summaries under their total and the analytic totals
// with three zero ISSQN fields.
TEST_F(BlocoCReducaoZ, PassengerTicketsWriteTheD350Family) {
  C c(FBanco.Conexao());
  Parametros(C::cEmpresa);
  Maquina(1, 5, "TK05", 3);
  Leitura(1, 1, 5, 3, 7, 99, "150");
  Aliquota(1, 1, 12, 150);
  Resumo(1, 1, 1, 1, 2, 150, 1, 12);
  Perfil(0);
  const std::string a = Exporta(C::cEmpresa, 2024, 3);
  EXPECT_TRUE(C4(a).empty()) << a;
  const std::vector<std::string> d = D3(a);
  ASSERT_EQ(d.size(), 5u) << a << testing::PrintToString(FMensagens);
  EXPECT_EQ(d[0], "|D350|2E|4|TK05|5|");
  EXPECT_EQ(d[1], "|D355|05032024|3|7|99|10000,00|150,00|");
  EXPECT_EQ(d[2], "|D365|T1200|150,00|0||");
  EXPECT_EQ(d[3].substr(0, 6), "|D370|");
  EXPECT_NE(d[3].find("|150,00|2|150,00|18,00|"), std::string::npos) << d[3];
  EXPECT_EQ(d[4], "|D390|000|5102|12,00|150,00|0,00|0,00|0,00|150,00|18,00||");
  EXPECT_EQ(Exporta(C::cEmpresa, 2024, 3), a);
}

}  // namespace BlocoCReducaoZTest_
}  // namespace escrita
