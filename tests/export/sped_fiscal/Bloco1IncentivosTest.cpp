// Block 1's fiscal-incentive sub-assessments saved through their managers, with the parameters'
// incentive option: 1960 per sub-assessment with a field given twice summed and IND_AP of two digits,
// 1970 with its 1975 import rates right under it (a rate of a sub-assessment without 1970 nowhere),
// 1980; only the month of the period read; with validation and nothing stored the message and no
// line; 1010's GIAF indicators; a second export byte-equal; another company its own.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "assessment/subassessment/uOKA_EMP_TICMSSPED1960DBMGR.h"
#include "export/sped_fiscal/ExportacaoEfdTeste.h"
#include "support/CenarioLivros.h"

namespace escrita {
namespace Bloco1IncentivosTest_ {

using C = teste::TCenarioLivros;

// One stored value: period code, reference, sub-assessment, field, value (and the 1975 rate).
struct TValorIncentivo {
  int Periodo, Ref, Sub, Campo;
  double Valor;
  double Aliq = 0;
};

class Bloco1Incentivos : public TExportacaoEfdTeste {
protected:
  teste::TCenarioLivros FCenario{FBanco.Conexao()};

  void ParametrosIncentivos() {
    for (int e : {C::cEmpresa, C::cEmpresaDestino})
      ParametrosCom(e, 201001, [](TOKA_INT_TSPEDICMSMGR& m) { m.FN("BDEXPINCENTFISCAIS").SetAsBoolean(true); });
  }
  template <class TMgr>
  void Grava(TMgr* m, const char* prTabela, int prEmp, const std::vector<TValorIncentivo>& prValores) {
    m->CommandText(std::string("select * from ") + prTabela + " where 1 = 0");
    for (const TValorIncentivo& v : prValores) {
      m->Append();
      m->FN("BDCODEMP").SetAsInteger(prEmp);
      m->FN("BDCODPERIODO").SetAsInteger(v.Periodo);
      m->FN("BDREFERENCIA").SetAsInteger(v.Ref);
      m->FN("BDCODSUBAPU").SetAsInteger(v.Sub);
      m->FN("BDNUMCAMPO").SetAsInteger(v.Campo);
      m->FN("BDVALOR").SetAsFloat(v.Valor);
      if (TField* f = m->FindField("BDALIQICMS")) f->SetAsFloat(v.Aliq);
      m->Post();
    }
  }
  static std::vector<std::string> Registros(const std::string& prArquivo) {
    std::vector<std::string> w;
    for (const auto& l : teste::LinhasEfd(prArquivo))
      if (l.rfind("|19", 0) == 0 || l.rfind("|1010|", 0) == 0) w.push_back(l);
    return w;
  }
};

TEST_F(Bloco1Incentivos, SubAssessmentsGiveTheirRegistersWithTheImportRatesUnderTheir1970) {
  ParametrosIncentivos();
  TComponent wDono(nullptr);
  Grava(TOKA_EMP_TICMSSPED1960MGR::CreateMgr(&wDono, true), "OKA_EMP_TICMSSPED1960", C::cEmpresa,
        {{1, 202403, 5, 3, 10}, {2, 202403, 5, 3, 2.5}, {1, 202403, 5, 1, 100}, {1, 202403, 12, 11, 7},
         // February's value is not March's.
         {1, 202402, 5, 2, 999}});
  Grava(TOKA_EMP_TICMSSPED1970MGR::CreateMgr(&wDono, true), "OKA_EMP_TICMSSPED1970", C::cEmpresa,
        {{1, 202403, 2, 1, 50}, {1, 202403, 2, 8, 30}, {1, 202403, 2, 10, 4}});
  Grava(TOKA_EMP_TICMSSPED1975MGR::CreateMgr(&wDono, true), "OKA_EMP_TICMSSPED1975", C::cEmpresa,
        {{1, 202403, 2, 2, 100, 3.5}, {1, 202403, 2, 3, 20, 3.5}, {1, 202403, 2, 4, 3.5, 3.5},
         {1, 202403, 2, 2, 200, 8}, {1, 202403, 9, 2, 1, 10}});
  Grava(TOKA_EMP_TICMSSPED1980MGR::CreateMgr(&wDono, true), "OKA_EMP_TICMSSPED1980", C::cEmpresa,
        {{1, 202403, 1, 12, 1.25}});

  const std::string w = Exporta(C::cEmpresa, 2024, 3);
  const std::vector<std::string> wEsperado{
      "|1010|N|N|N|N|N|N|N|N|N|S|S|S|N|",
      "|1960|05|100,00|0,00|12,50|0,00|0,00|0,00|0,00|0,00|0,00|0,00|0,00|",
      "|1960|12|0,00|0,00|0,00|0,00|0,00|0,00|0,00|0,00|0,00|0,00|7,00|",
      // Field 8 is the total column, 9 and 10 the last two.
      "|1970|02|50,00|0,00|0,00|0,00|0,00|0,00|0,00|30,00|0,00|4,00|",
      "|1975|3,50|100,00|20,00|3,50|",
      "|1975|8,00|200,00|0,00|0,00|",
      "|1980|01|0,00|0,00|0,00|0,00|0,00|0,00|0,00|0,00|0,00|0,00|0,00|1,25|",
      "|1990|9|"};
  EXPECT_EQ(Registros(w), wEsperado) << w;
  EXPECT_EQ(Mensagens("Sem registros da GIAF"), 0);
  EXPECT_EQ(Exporta(C::cEmpresa, 2024, 3), w);
  // Another company with the option and nothing stored: the message and no line.
  EXPECT_EQ(Registros(Exporta(C::cEmpresaDestino, 2024, 3)), (std::vector<std::string>{"|1010|N|N|N|N|N|N|N|N|N|N|N|N|N|", "|1990|3|"}));
  EXPECT_EQ(Mensagens("Empresa: 9. Sem registros da GIAF apurados (1960/1970/1975/1980)!"), 1)
      << ::testing::PrintToString(FMensagens);
}

TEST_F(Bloco1Incentivos, ImportRatesAloneAreNoMessageButNoLineEither) {
  ParametrosIncentivos();
  TComponent wDono(nullptr);
  Grava(TOKA_EMP_TICMSSPED1975MGR::CreateMgr(&wDono, true), "OKA_EMP_TICMSSPED1975", C::cEmpresa,
        {{1, 202403, 2, 2, 100, 3.5}});
  const std::string w = Exporta(C::cEmpresa, 2024, 3);
  EXPECT_EQ(Registros(w), (std::vector<std::string>{"|1010|N|N|N|N|N|N|N|N|N|N|N|N|N|", "|1990|3|"})) << w;
  EXPECT_EQ(Mensagens("Sem registros da GIAF"), 0);
}

}  // namespace Bloco1IncentivosTest_
}  // namespace escrita
