// The Paraná GIA as the host runs it: a company's plan evaluated over entries and exits saved through
// their managers (header, value rows of the main pass, per-nature rows of the quadros of types 2 and 3
// in the state's tables), a second run and a second company, then the file written from the worksheet
// and checked against the layout's structure and against the worksheet's rows.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "export/estaduais/uExportacao_GIAPR_MGR.h"
#include "export/estaduais/uOKA_EMP_TGIAPRGERDBMGR.h"
#include "platform/kvt/BaixaTarefa.h"
#include "platform/kvt/Dialogos.h"
#include "platform/kvt/Inconsistencias_KVT.h"
#include "platform/kvt/PackagesUtil.h"
#include "platform/kvt/dao/Conexao.h"
#include "platform/kvt/dao/TextoSQL.h"
#include "platform/vcl/StdCtrls.h"
#include "support/BancoTeste.h"
#include "support/ConferenciaLivros.h"
#include "support/DeclaracaoEstadualTeste.h"
#include "support/EstruturaDeclaracoes.h"
#include "support/EstruturaGiaSp.h"
#include "support/NotasDeclaracoes.h"
#include "support/OrfaosDocumentos.h"
#include "support/PastaTemporaria.h"

using namespace escrita;

namespace GiaPrTest_ {

using TItemGiaPr = teste::TItemNotaDeclaracao;

}  // namespace GiaPrTest_

using namespace GiaPrTest_;

class GiaPr : public teste::TDeclaracaoEstadualTeste {
protected:

  void SetUp() override {
    PreparaDeclaracao("giapr_");
    SQL("update or insert into TCIDADE (BDCODCID, BDNOMCID, BDCODUF) values (4106902, 'Curitiba', 18)");
    SQL("insert into TCONTADOR_PADRAO (BDCODCONT, BDNOMECONT, BDCRCCONT) values (7, 'Contador', 'PR-012345/O-6')");
    for (int e : {12, 13})
      EmpresaDeclaracao(e, "90312345-06", 4106902, "OKA_BASE_TEMPPARESTPR", "BDCODCONFGIAPR", TTextoSQL(", BDCODCONTYK"),
                        TTextoSQL(", 7"));
    SQL("insert into TTERCEIRO (BDCODTER, BDNOMETER, BDCGCTER, BDIETER, BDCODCID) values (501, 'Cliente PR', "
        "'22.333.444/0001-90', '9031234506', 4106902)");
    // The plan: per-nature quadros of entries (type 2) and exits (type 3); quadro 4 (never exported),
    // quadro 5 (always), quadro 6 (item 02 always, the others only positive), quadro 7 (only not 0).
    SQL("insert into OKA_ESTADOS_TCONFGIAPR (BDCODCONF, BDDESCGIAPR) values (1, 'GIA-PR')");
    const struct {
      int Q, Tipo;
    } cQuadros[] = {{2, 2}, {3, 3}, {4, 4}, {5, 5}, {6, 6}, {7, 7}};
    for (const auto& q : cQuadros)
      SQL("insert into OKA_ESTADOS_TCONFGIAPRQ (BDCODQUADRO, BDDESCQUADRO, BDCLASSIFICACAO, BDTIPO, BDCODTIPO) values (" +
          std::to_string(q.Q) + ", 'Quadro', '0" + std::to_string(q.Q) + ".01', 1, " + std::to_string(q.Tipo) + ")");
    Formula(2, 1, 1, "NATENT('BDVLRCONTAB')");
    Formula(2, 3, 3, "NATENT('BDVLRICMS')");
    Formula(3, 1, 1, "NATSAI('BDVLRCONTAB')");
    Formula(3, 3, 3, "NATSAI('BDVLRICMS')");
    Formula(3, 9, 9, "NATSAI('BDVLRCONTAB')", true);
    Formula(4, 1, 1, "VCS(5102)");
    Formula(5, 1, 1, "VCS(5102)");
    Formula(5, 2, 2, "VCS(5102) / 1000");
    Formula(5, 3, 3, "VCS(5102) - VCS(5102)");
    Formula(5, 4, 4, "VCS(5102) * 2", true);
    Formula(6, 1, 1, "VCS(5102) - VCS(5102)");
    Formula(6, 2, 2, "VCS(5102) - VCS(5102)");
    Formula(6, 3, 3, "VCS(5102) / 100");
    Formula(7, 1, 1, "VCS(5102) - VCS(5102)");
    Formula(7, 2, 2, "VCS(5102) / 2");
  }

  void Formula(int prQuadro, int prCampo, int prItem, const std::string& prFormula, bool prInativo = false) {
    FormulaPlano("OKA_ESTADOS_TCONFGIAPRFORM", prQuadro, prCampo, prItem, prFormula, prInativo);
  }

  // A document of company prEmp saved through its managers, with its items; answers its key.
  int Nota(bool prSaida, int prEmp, int prRef, int prParticipante, const std::vector<TItemGiaPr>& prItens,
           int prModelo = 55) {
    return teste::GravaNotaDeclaracao(FDono.get(), prSaida, prEmp, ++FChave, prRef, prParticipante, prItens,
                                      {prModelo});
  }
  void MovimentoPadrao(int prEmp = 12, int prRef = 202403) {
    Nota(true, prEmp, prRef, 501, {{5102000, "1000.00", "1000.00", "180.00"}, {5102000, "234.56", "234.56", "42.22"}});
    Nota(true, prEmp, prRef, 501, {{5102000, "2500.00", "2500.00", "450.00"}});
    Nota(false, prEmp, prRef, 501, {{1102000, "4000.00", "4000.00", "480.00"}});
  }

  void Apura(std::vector<int> prEmpresas, int prRefIni, int prRefFim, bool prRetificadora = false) {
    ApuraDeclaracao<TOKA_EMP_TGIAPRGERMGR>(prEmpresas, prRefIni, prRefFim, prRetificadora);
  }
  std::string Exporta(std::vector<std::string> prEmpresas, int prRefIni, int prRefFim = 0,
                      TExportacao_GIAPR_MGR** prMgr = nullptr) {
    auto* x = TExportacao_GIAPR_MGR::CreateMgr(FDono.get());
    x->SetCaminho(FPasta);
    x->SetListEmpresasExpBlocoP(prEmpresas);
    x->SetReferenciaInicial(prRefIni);
    x->SetReferenciaFinal(prRefFim ? prRefFim : prRefIni);
    x->Exportar();
    if (prMgr) *prMgr = x;
    const std::string a = FPasta + "/" + TExportacao_GIAPR_MGR::NomeArquivo(StrToIntDef(prEmpresas[0], 0), prRefIni);
    if (!std::filesystem::exists(a)) return {};
    std::ifstream in(a, std::ios::binary);
    std::stringstream b;
    b << in.rdbuf();
    const std::string w = b.str();
    EXPECT_EQ(teste::ProblemasEstruturaGiaPr(w), std::vector<std::string>{});
    return w;
  }
};

TEST_F(GiaPr, TheWorksheetLeavesTheNatureQuadrosToTheNaturePassInTheStatesTables) {
  MovimentoPadrao();
  Apura({12}, 202403, 202403, true);
  EXPECT_EQ(Num("select count(*) from OKA_EMP_TGIAPRGER where BDCODEMP = 12 and BDCODPERIODO = 7 and BDREFERENCIA = "
                "202403 and BDCODCONF = 1 and BDRETIFICADORA = 'TRUE'"),
            1);
  EXPECT_EQ(Num("select count(*) from OKA_EMP_TGIAPRGERREG where BDCODEMP = 12 and BDCODQUADRO in (2, 3)"), 0);
  // Active formulas of the main pass: quadro 4 (1), 5 (3, one inactive), 6 (3), 7 (2).
  EXPECT_EQ(Num("select count(*) from OKA_EMP_TGIAPRGERREG where BDCODEMP = 12"), 9);
  EXPECT_EQ(Valor("select BDVALOR from OKA_EMP_TGIAPRGERREG where BDCODEMP = 12 and BDCODQUADRO = 5 and BDNUMCAMPO = 1"),
            Currency::Parse("3734.56"));
  // Per nature: one row per nature, quadro and field, two items of one nature summed; no inactive field.
  EXPECT_EQ(Valor("select BDVALOR from OKA_EMP_TGIAPRGERNAT where BDCODEMP = 12 and BDCODNAT = 5102000 and "
                  "BDCODQUADRO = 3 and BDNUMCAMPO = 1 and BDPREFIXONAT = 5102"),
            Currency::Parse("3734.56"));
  EXPECT_EQ(Valor("select BDVALOR from OKA_EMP_TGIAPRGERNAT where BDCODEMP = 12 and BDCODNAT = 1102000 and "
                  "BDCODQUADRO = 2 and BDNUMCAMPO = 3"),
            Currency::Parse("480"));
  EXPECT_EQ(Num("select count(*) from OKA_EMP_TGIAPRGERNAT where BDCODEMP = 12"), 4);
  const auto f = std::unique_ptr<TOKA_EMP_TGIAPRGERNATMGR>(TOKA_EMP_TGIAPRGERNATMGR::CreateMgr(nullptr, false));
  EXPECT_NE(f->GetFormulasCompletaCalculo(1).find("from OKA_ESTADOS_TCONFGIAPRFORM f, OKA_ESTADOS_TCONFGIAPRQ q"),
            std::string::npos);
  EXPECT_NE(f->GetFormulasCompletaCalculo(1).find("q.bdcodtipo in (2,3)"), std::string::npos);

  MovimentoPadrao(13);
  Apura({12, 13}, 202403, 202403);
  EXPECT_EQ(Num("select count(*) from OKA_EMP_TGIAPRGER where BDCODEMP = 12 and BDRETIFICADORA = 'FALSE'"), 1);
  EXPECT_EQ(Num("select count(*) from OKA_EMP_TGIAPRGERNAT where BDCODEMP = 12"), 4);
  EXPECT_EQ(Num("select count(*) from OKA_EMP_TGIAPRGERNAT where BDCODEMP = 13"), 4);
  EXPECT_EQ(Num("select count(*) from OKA_EMP_TGIAPRGERREG where BDCODEMP = 13"), 9);
}

TEST_F(GiaPr, TheFileWritesTheHeaderAndTheDetailsOfTheExportedItems) {
  MovimentoPadrao();
  for (int wVez = 0; wVez < 2; ++wVez) {
    Apura({12}, 202403, 202403, wVez == 1);
    TExportacao_GIAPR_MGR* x = nullptr;
    const std::string b = Exporta({"12"}, 202403, 0, &x);
    ASSERT_FALSE(b.empty()) << (x->Recusas().empty() ? "" : x->Recusas()[0]);
    EXPECT_EQ(std::filesystem::path(x->Arquivos()[0]).filename().string(), "GIAPR_000012_202403.txt");
    const auto l = teste::LinhasGiaSp(b);
    const std::string T = wVez == 1 ? "51" : "43";
    // Quadro 5 items 1 to 3 in the header (the second by its digits 9 to 13), then quadro 6 item 02 (0),
    // item 03 (positive) and quadro 7 item 02 (not 0); never quadro 4, quadro 6 item 01 or quadro 7 item 01.
    ASSERT_EQ(l.size(), 4u);
    EXPECT_EQ(l[0], "1" "9031234506" "202403" + T + "0000123456" "000000000373456" "00003" "000000000000000" "03");
    EXPECT_EQ(l[1], "2" "9031234506" "202403" + T + "02" "000000000000000");
    EXPECT_EQ(l[2], "2" "9031234506" "202403" + T + "03" "000000000003735");
    EXPECT_EQ(l[3], "2" "9031234506" "202403" + T + "02" "000000000186728");
  }
  // The task of the company is reported at each run.
  EXPECT_EQ(TBaixaTarefa::Baixadas().size(), 2u);
}

TEST_F(GiaPr, FewerThanThreeHeaderItemsOrANegativeAmountRefuseTheDeclaration) {
  MovimentoPadrao();
  MovimentoPadrao(13);
  Apura({12, 13}, 202403, 202403);
  SQL("delete from OKA_EMP_TGIAPRGERREG where BDCODEMP = 12 and BDCODQUADRO > 5");
  SQL("delete from OKA_EMP_TGIAPRGERREG where BDCODEMP = 12 and BDCODQUADRO = 5 and BDNUMCAMPO = 3");
  SQL("update OKA_EMP_TGIAPRGERREG set BDVALOR = -1 where BDCODEMP = 13 and BDCODQUADRO = 7 and BDNUMCAMPO = 2");
  TExportacao_GIAPR_MGR* x = nullptr;
  EXPECT_EQ(Exporta({"12", "13"}, 202403, 202404, &x), "");
  EXPECT_EQ(x->Recusas(),
            (std::vector<std::string>{
                "Empresa 12, 03/2024: a apuração da GIA-PR tem 2 item(ns) exportável(is) e o registro 1 precisa de "
                "três; confira o plano da GIA-PR da empresa.",
                "Empresa 12, 04/2024: sem apuração da GIA-PR; rode antes \"escrita apurar gia-pr\".",
                "Empresa 13, 03/2024: valor negativo em registro 2, quadro 7 campo 2 (-1,00)",
                "Empresa 13, 04/2024: sem apuração da GIA-PR; rode antes \"escrita apurar gia-pr\"."}));
  EXPECT_TRUE(x->Arquivos().empty());
  EXPECT_TRUE(TBaixaTarefa::Baixadas().empty());
}
