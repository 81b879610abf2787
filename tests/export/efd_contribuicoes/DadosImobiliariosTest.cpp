// The real-estate datasets of the EFD Contribuições (F200 with its process references, F205) over
// operations, payments and incurred costs saved as their screens save them: which operations a
// month lists, what earlier payments and costs add, and which units under RET stay out; and the
// months of a block P generation the file still reads for a company obliged to the EFD-Reinf.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "export/efd_contribuicoes/uBloco.h"
#include "export/efd_contribuicoes/uDaoAgregado.h"
#include "platform/kvt/dao/Conexao.h"
#include "platform/kvt/dao/DAOFactory.h"
#include "platform/kvt/dao/SQLMGR.h"
#include "platform/rtl/DateTime.h"
#include "support/BancoTeste.h"
#include "support/OperacoesRET.h"
#include "support/OrfaosDocumentos.h"

namespace escrita::contribuicoes {
namespace DadosImobiliariosTest_ {

class DadosImobiliarios : public ::testing::Test {
protected:
  teste::TBancoTeste FBanco;
  teste::TOperacoesRET FOp{FBanco.Conexao()};

  void Exec(const std::string& s) { FBanco.Conexao().ExecSQL(s); }
  void SetUp() override {
    Exec("insert into TEMPRESAS (BDCODEMP, BDNOMEMP, BDCNPJEMP) values (7, 'Incorporadora', '99.888.777/0001-66')");
    FOp.CodigoReceitaRET();
    FOp.Empreendimento(7);  // unit 1 under RET, unit 2 outside it
  }
  void TearDown() override {
    const auto o = teste::OrfaosDocumentos(FBanco.Conexao());
    EXPECT_TRUE(o.empty()) << teste::DescreveOrfaos(o);
  }
  // An incurred cost of a payment, as the cost screen of the payment saves it.
  void Custo(int prChave, int prPgto, int prOrdem, int prCST, const char* prCusto, const char* prPIS,
             const char* prCOFINS) {
    Exec("insert into OKA_EMP_TMOVOPIMOBCUSINCOR (BDCODEMP, BDCHAVE, BDORDEMPGTO, BDORDEMCUSTO, BDVLRCUSTO,"
         " BDCODCSTPIS, BDCODCSTCOF, BDALIQPIS, BDALIQCOFINS, BDVLRPIS, BDVLRCOFINS, BDVLREXCLUSAO) values (7, " +
         std::to_string(prChave) + ", " + std::to_string(prPgto) + ", " + std::to_string(prOrdem) + ", " + prCusto +
         ", " + std::to_string(prCST) + ", " + std::to_string(prCST) + ", 1.65, 7.6, " + prPIS + ", " + prCOFINS + ", 0)");
  }
  // The rows of the March datasets, one text per row of the chosen columns.
  struct TLinhas {
    std::vector<std::string> F200, F205;
    std::vector<std::string> Empresas;  // company, head office and key of each F200 row
  };
  // prEmpresa's file: prPorSCP when the selected company (or the owner of the selected SCP) files
  // its SCPs apart.
  TLinhas Marco(int prEmpresa = 7, bool prPorSCP = false) {
    TComponent wDono(nullptr);
    TSQLMGR* wSel = TSQLMGR::CreateMgr(&wDono);
    wSel->CommandText(std::string("select ") + std::to_string(prEmpresa) + " BDCODEMP, '" +
                      (prPorSCP ? "TRUE" : "FALSE") + "' BDEXPORTAPORSCP from rdb$database");
    TBloco wBloco(&wDono, {prEmpresa}, EncodeDate(2024, 3, 1), EncodeDate(2024, 3, 31), wSel);
    TDaoAgregado* d = wBloco.DaoAgregado();
    d->FWhereEmp = TFiltroEmpresas::Empresas({prEmpresa});
    d->SetDaoLanF200();
    TLinhas w;
    auto Texto = [](TDAOFactory& q, const std::vector<const char*>& c) {
      std::string t;
      for (const char* x : c) {
        const Variant v = q.FN(x).AsVariant();
        t += (t.empty() ? "" : "|") + (v.IsNull() ? std::string("-") : q.FN(x).AsString());
      }
      return t;
    };
    for (d->FDaoF200->First(); !d->FDaoF200->Eof(); d->FDaoF200->Next()) {
      w.F200.push_back(Texto(*d->FDaoF200, {"BDCHAVE", "BDVLRTOTRECPAR", "BDVL_REC_ACUM", "BDNUMPROC"}));
      w.Empresas.push_back(Texto(*d->FDaoF200, {"BDCODEMP", "BDCODMATRIZ", "BDCHAVE"}));
    }
    for (d->FDaoF205->First(); !d->FDaoF205->Eof(); d->FDaoF205->Next())
      w.F205.push_back(Texto(*d->FDaoF205, {"BDCODEMP", "BDCHAVE", "BDCST_PIS", "BDVL_CUS_INC_ACUM_ANT", "BDVL_CUS_INC_PER_ESC",
                                            "BDVL_CRED_PIS_DESC_ANT", "BDVL_CRED_PIS_DESC"}));
    return w;
  }
};

// Operation 1 (unit 2) paid in February and March with two process references; operation 2 (unit
// 2) paid only in February; operation 3 (unit 1, under RET) paid in March. The costs of operation
// 1 under CST 50 and 51, in February and in March.
TEST_F(DadosImobiliarios, TheMonthListsItsPaidOperationsWithEarlierPaymentsAndCostsOfTheirOwnCSTPair) {
  FOp.Operacao(7, 1, 2);
  FOp.Pagamento(7, 1, 1, EncodeDate(2024, 2, 10), "500", "0");
  FOp.Pagamento(7, 1, 2, EncodeDate(2024, 3, 10), "1000", "20");
  for (int r : {1, 2})
    Exec("insert into OKA_EMP_TMOVOPIMOB_PROREF_F211 (BDCODEMP, BDCHAVE, BDORDEMPROCREF, BDORDEMINDORIG, BDNUMPROC)"
         " values (7, 1, " + std::to_string(r) + ", 1, 'P" + std::to_string(r) + "')");
  FOp.Operacao(7, 2, 2);
  FOp.Pagamento(7, 2, 1, EncodeDate(2024, 2, 15), "800", "0");
  FOp.Operacao(7, 3, 1);
  FOp.Pagamento(7, 3, 1, EncodeDate(2024, 3, 12), "700", "0");
  Custo(1, 1, 1, 50, "400", "6.60", "30.40");
  Custo(1, 1, 2, 51, "100", "1.65", "7.60");
  Custo(1, 2, 1, 50, "200", "3.30", "15.20");
  Custo(1, 2, 2, 51, "60", "0.99", "4.56");

  // Unit 1 under RET with no option month: operation 3 is out.
  TLinhas w = Marco();
  // Operation 1 once per process reference, the February receipt only in the accumulated column;
  // operation 2 (no payment in March) nowhere.
  EXPECT_EQ(w.F200, (std::vector<std::string>{"1|1020|500|P1", "1|1020|500|P2"}));
  // Each CST pair with its own earlier costs and credits.
  std::sort(w.F205.begin(), w.F205.end());
  EXPECT_EQ(w.F205, (std::vector<std::string>{"7|1|50|400|200|6,6|3,3", "7|1|51|100|60|1,65|0,99"}));

  // The unit opted for RET only from April (its option month after the period): still exported; from
  // March on: out again.
  struct TCaso {
    const char* Opcao;
    bool Exporta;
  };
  for (const TCaso& k : {TCaso{"202404", true}, TCaso{"202403", false}, TCaso{"202312", false}}) {
    SCOPED_TRACE(k.Opcao);
    Exec(std::string("update OKA_BASE_TCADUNIDIMOBILIARIA set BDDATADORET = ") + k.Opcao +
         " where BDCODEMP = 7 and BDCODIGOUNIIMOB = 1");
    w = Marco();
    const bool wTem = std::find(w.F200.begin(), w.F200.end(), "3|700|0|-") != w.F200.end();
    EXPECT_EQ(wTem, k.Exporta);
    EXPECT_EQ(w.F200.size(), k.Exporta ? 3u : 2u);
  }
}

// An operation of SCP 4 of company 7 (company 8): while company 7 files its SCPs with its own file,
// the operation, its payments and costs are company 7's; filed apart, they go to the SCP's file
// under its code (the SCP's earlier payments and costs with them) and leave company 7's.
TEST_F(DadosImobiliarios, AnOperationOfAnSCPFiledApartGoesToTheSCPsFile) {
  Exec("insert into TEMPRESAS (BDCODEMP, BDNOMEMP, BDCNPJEMP) values (8, 'SCP', '33.444.555/0001-81')");
  Exec("insert into TEMPRESAS_SCP (BDCODEMP, BDCODSCP, BDREFEMP, BDDESCSCP, BDCODEMPSCP) values (7, 4, 202401, 'SCP', 8)");
  FOp.Operacao(7, 1, 2);
  FOp.Pagamento(7, 1, 1, EncodeDate(2024, 2, 10), "500", "0");
  FOp.Pagamento(7, 1, 2, EncodeDate(2024, 3, 10), "1000", "20");
  Custo(1, 1, 1, 50, "400", "6.60", "30.40");
  Custo(1, 2, 1, 50, "200", "3.30", "15.20");
  FOp.Operacao(7, 2, 2);
  FOp.Pagamento(7, 2, 1, EncodeDate(2024, 3, 15), "300", "0");
  Exec("update OKA_EMP_TMOVOPIMOBILIARIA_F200 set BDCODSCP = 4, BDREFSOC = 202401 where BDCODEMP = 7 and BDCHAVE = 1");

  struct TCaso {
    int Empresa;
    bool PorSCP;
    std::vector<std::string> F200, Empresas, F205;
  };
  for (const TCaso& c : {TCaso{7, false, {"1|1020|500|-", "2|300|0|-"}, {"7|7|1", "7|7|2"}, {"7|1|50|400|200|6,6|3,3"}},
                         TCaso{7, true, {"2|300|0|-"}, {"7|7|2"}, {}},
                         TCaso{8, true, {"1|1020|500|-"}, {"8|8|1"}, {"8|1|50|400|200|6,6|3,3"}},
                         TCaso{8, false, {}, {}, {}}}) {
    SCOPED_TRACE(std::to_string(c.Empresa) + (c.PorSCP ? " por SCP" : ""));
    const TLinhas w = Marco(c.Empresa, c.PorSCP);
    EXPECT_EQ(w.F200, c.F200);
    EXPECT_EQ(w.Empresas, c.Empresas);
    EXPECT_EQ(w.F205, c.F205);
  }
}

// The generated block P values a file still reads by the company's EFD-Reinf obligation date: none
// from the month of the obligation on (after 201806), the first quarter of 2019 kept for a company
// obliged in it, every month for the obligation date 01/01/2016 or none.
TEST_F(DadosImobiliarios, TheEFDReinfObligationCutsTheGeneratedBlockPMonthsFromItsMonthOn) {
  Exec("insert into OKA_BASE_TCONFBLOCOPQ (BDCODQBLOCOP, BDDESCQBLOCOP, BDCODTIPO) values (40, 'Registro 0145', 71)");
  const std::vector<int> cRefs{201805, 201806, 201807, 201901, 201902, 201903, 201904, 202403};
  for (int r : cRefs) {
    Exec("insert into OKA_EMP_TBLOCOPGER (BDCODEMP, BDCODPERIODO, BDREFERENCIA, BDREINF, BDCODCONFBLOCOP) values (7, 1, " +
         std::to_string(r) + ", false, 1)");
    Exec("insert into OKA_EMP_TBLOCOPGERREG (BDCODEMP, BDCODPERIODO, BDREFERENCIA, BDCODQBLOCOP, BDNUMCAMPO, BDVALOR,"
         " BDCODCONFBLOCOP) values (7, 1, " + std::to_string(r) + ", 40, 1, 100, 1)");
  }
  struct TCaso {
    const char* Obrigacao;  // null: none
    std::vector<int> Lidos;
  };
  for (const TCaso& k :
       {TCaso{"null", cRefs}, TCaso{"'2016-01-01'", cRefs},
        TCaso{"'2018-05-01'", {201805, 201806}},
        TCaso{"'2019-01-01'", {201805, 201806, 201807, 201901, 201902, 201903}},
        TCaso{"'2019-02-10'", {201805, 201806, 201807, 201901, 201902, 201903}},
        TCaso{"'2019-04-01'", {201805, 201806, 201807, 201901, 201902, 201903}},
        TCaso{"'2019-05-01'", {201805, 201806, 201807, 201901, 201902, 201903, 201904}}}) {
    SCOPED_TRACE(k.Obrigacao);
    Exec(std::string("update TEMPRESAS set BDDATAOBRIGREINF = ") + k.Obrigacao + " where BDCODEMP = 7");
    TComponent wDono(nullptr);
    TBloco wBloco(&wDono, {7}, EncodeDate(2018, 1, 1), EncodeDate(2024, 12, 31), nullptr);
    TDaoAgregado* d = wBloco.DaoAgregado();
    d->SetDaoGerRegBlocoP();
    std::vector<int> w;
    for (d->FDaoGerRegBlocoP->First(); !d->FDaoGerRegBlocoP->Eof(); d->FDaoGerRegBlocoP->Next())
      w.push_back(d->FDaoGerRegBlocoP->FN("BDREFERENCIA").AsInteger());
    EXPECT_EQ(w, k.Lidos);
  }
}

}  // namespace DadosImobiliariosTest_
}  // namespace escrita::contribuicoes
