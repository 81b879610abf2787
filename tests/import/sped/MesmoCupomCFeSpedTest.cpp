// One CF-e SAT coupon stored by two roads: its XML by the CF-e import (company 1, its issuer) and its
// C800/C850 lines by the SPED file import (company 4, the issuer of that file): the same exit and
// the same item lines. Ledger and orphan checks after both.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ExecucaoSpedTeste.h"
#include "import/other/CFeSatTeste.h"
#include "import/other/uImportacaoSATCFeMGR.h"
#include "import/sped/uImportacaoSpedMGR.h"
#include "platform/kvt/dao/Conexao.h"

using namespace escrita;

namespace MesmoCupomCFeSpedTest_ {

class MesmoCupomCFeSped : public teste::TExecucaoSpedTeste {
protected:
  MesmoCupomCFeSped() : TExecucaoSpedTeste("sped-cfe") {}
  void SetUp() override {
    teste::EmpresasSpedTeste(Con(), true);
    SQL("INSERT INTO TTERCEIRO (BDCODTER, BDNOMETER, BDCGCTER, BDCODCID) VALUES (45, 'Consumidor final', "
        "'11.222.333/0001-81', 3550308)");
    teste::NaturezasSpedTeste(Con(), {5102000, 5405000, 5949000});
    if (Con().ValorSQL("SELECT COUNT(*) FROM OKA_BASE_TTABMODELOLAN WHERE BDMODELO = 59").AsInteger() == 0)
      SQL("INSERT INTO OKA_BASE_TTABMODELOLAN (BDMODELO, BDMODELOSTR) VALUES (59, '59')");
  }
  std::vector<std::string> Saida(int prEmp) {
    return Linhas("SELECT CAST(BDNUMDOCINI AS INTEGER), BDMODELO, BDCODSITNF, BDDATAEMISSAO, BDVALORNOTA, BDDESCONTONOTA, "
                  "BDVLRTOTPIS, BDVLRTOTCOFINS, BDCODTER FROM OKA_EMP_TMOVSAI WHERE BDCODEMP = " + std::to_string(prEmp));
  }
  std::vector<std::string> Itens(int prEmp) {
    return Linhas("SELECT I.BDCODNAT, I.BDCODCSTICMS, I.BDALIQICMS, I.BDVLRCONTAB, I.BDBASEICMS, I.BDVLRICMS "
                  "FROM OKA_EMP_TMOVSAIITENS I WHERE I.BDCODEMP = " + std::to_string(prEmp) + " ORDER BY 1, 2, 3, 4");
  }
  std::vector<std::string> TaxasItens(int prEmp) {
    return Linhas("SELECT I.BDCODNAT, V.BDORDEMICMS, V.BDALIQICMS, V.BDBASEICMS, V.BDVLRICMS, V.BDISENTASICMS "
                  "FROM OKA_EMP_TMOVSAIVARALIQ V JOIN OKA_EMP_TMOVSAIITENS I ON (I.BDCODEMP = V.BDCODEMP AND "
                  "I.BDCHAVE = V.BDCHAVE AND I.BDORDEM = V.BDORDEM) WHERE V.BDCODEMP = " + std::to_string(prEmp) +
                  " ORDER BY 1, 2");
  }
};

TEST_F(MesmoCupomCFeSped, TheCouponByItsXmlAndByTheSpedFileIsTheSameExit) {
  teste::cfe::TCupom c = teste::cfe::Cupom(321, "20240312");
  // The CF-e road, company 1.
  const std::string wXml = FArquivos.Grava({teste::cfe::XmlCupom(c)});
  {
    auto* m = TImportacaoSATCFeMGR::CreateMgr(FDono.get());
    m->setTipoImportacaoAutomatica(tiaTrovo);
    m->SetChamarThreeview(true);
    m->SetCodEmp(1);
    m->SetDataIni(EncodeDate(2024, 3, 1));
    m->SetDataFim(EncodeDate(2024, 3, 31));
    m->SetTer(45);
    m->SetCodNat(5949000);
    m->SetListaArquivos({{wXml, 0, {}}});
    m->Execute();
  }
  // The SPED road, company 4: the same coupon (its key of that issuer) as its file writes it.
  c.Emitente = "98765432000198";
  const std::string wSped = Grava(
      {"|0000|017|0|01032024|31032024|EMPRESA TESTE|98765432000198||SP|123|3550308||A|1|", "|0001|0|", "|0990|2|",
       "|C001|0|",
       "|C800|59|00|321|12032024|2249,00|36,29|167,08||900004019|" + teste::cfe::ChaveCFe(c) +
           "|12,50|2258,50|3,00|283,96|0|0|",
       "|C850|000|5102|18,00|1187,50|1187,50|213,75||", "|C850|000|5102|7,00|1003,00|1003,00|70,21||",
       "|C850|060|5405|0|51,00|0|0||", "|C850|040|5102|0|7,50|0|0||", "|C990|7|", "|9001|0|", "|9990|2|",
       "|9999|12|"});
  // Participant 45 for coupons without a buyer, as the CF-e road's default participant.
  auto w = ImportadorMarco(4, wSped);
  teste::ExecutaSpedAssistida(*w);
  ASSERT_EQ(Saida(1).size(), 1u);
  EXPECT_EQ(Saida(1), Saida(4));
  // The line of 5102 sells at 18 % and at 7 %: the CF-e road keeps rate 0 on it and its rows by rate
  // (the lettuce's exempt amount in a row of rate 0), the SPED road the first C850's rate and no rows;
  // every other column agrees.
  EXPECT_EQ(Itens(1), (std::vector<std::string>{"5102000|5|0|2198|2190,5|283,96", "5405000|9|0|51|0|0"}));
  EXPECT_EQ(Itens(4), (std::vector<std::string>{"5102000|5|18|2198|2190,5|283,96", "5405000|9|0|51|0|0"}));
  EXPECT_EQ(TaxasItens(1), (std::vector<std::string>{"5102000|1|18|1187,5|213,75|0", "5102000|2|7|1003|70,21|0",
                                                     "5102000|3|0|7,5|null|7,5"}));
  EXPECT_EQ(TaxasItens(4), std::vector<std::string>{});
  ConfereLivros();
}

}  // namespace MesmoCupomCFeSpedTest_
