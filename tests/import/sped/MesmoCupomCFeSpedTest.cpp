// One CF-e SAT coupon stored by two roads: its XML by the CF-e import (company 1, its issuer) and its
// C800/C850 lines by the SPED file import (company 4, the issuer of that file): the same exit and
// the same item lines. Ledger and orphan checks after both.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ExecucaoSpedTeste.h"
#include "import/other/CFeSatTeste.h"
#include "entries/items/uVarAliqICMS.h"
#include "import/framework/uImportacaoItemLancamentoSaida.h"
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
  // The item lines of the company's exits of a model (59: the coupons), with their rates.
  std::vector<std::string> Itens(int prEmp, int prModelo = 59) {
    return Linhas("SELECT I.BDCODNAT, I.BDCODCSTICMS, I.BDALIQICMS, I.BDVLRCONTAB, I.BDBASEICMS, I.BDVLRICMS, "
                  "I.BDISENTASICMS FROM OKA_EMP_TMOVSAIITENS I JOIN OKA_EMP_TMOVSAI S ON (S.BDCODEMP = I.BDCODEMP AND "
                  "S.BDCHAVE = I.BDCHAVE) WHERE I.BDCODEMP = " + std::to_string(prEmp) +
                  " AND S.BDMODELO = " + std::to_string(prModelo) + " ORDER BY 1, 2, 3, 4");
  }
  std::vector<std::string> TaxasItens(int prEmp, int prModelo = 59) {
    return Linhas("SELECT I.BDCODNAT, V.BDORDEMICMS, V.BDALIQICMS, V.BDBASEICMS, V.BDVLRICMS, V.BDISENTASICMS, "
                  "V.BDREDBCICMS FROM OKA_EMP_TMOVSAIVARALIQ V JOIN OKA_EMP_TMOVSAIITENS I ON (I.BDCODEMP = V.BDCODEMP "
                  "AND I.BDCHAVE = V.BDCHAVE AND I.BDORDEM = V.BDORDEM) JOIN OKA_EMP_TMOVSAI S ON (S.BDCODEMP = "
                  "I.BDCODEMP AND S.BDCHAVE = I.BDCHAVE) WHERE V.BDCODEMP = " + std::to_string(prEmp) +
                  " AND S.BDMODELO = " + std::to_string(prModelo) + " ORDER BY 1, 2");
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
  // The SPED road, company 4: the same coupon (its key of that issuer) as its file writes it, between
  // two notes of model 55 selling under 5102 at 12 % and at 18 %, whose lines keep the rate of their
  // C190 (one rate per line).
  c.Emitente = "98765432000198";
  auto wNota = [](int prNumero, const char* prData, const std::vector<std::string>& prC190) {
    std::vector<std::string> w{std::string("|C100|1|0|F1|55|00|1|") + std::to_string(prNumero) + "||" + prData + "|" +
                               prData + "|4210,00|0|0|0|4210,00|9|0|0|0|4210,00|565,20|0|0|0|0|0|0|0|"};
    w.insert(w.end(), prC190.begin(), prC190.end());
    return w;
  };
  std::vector<std::string> wLinhas{
      "|0000|017|0|01032024|31032024|EMPRESA TESTE|98765432000198||SP|123|3550308||A|1|", "|0001|0|",
      "|0150|F1|CONSUMIDOR FINAL|1058|11222333000181||ISENTO|3550308||RUA A|1||CENTRO|", "|0990|3|", "|C001|0|"};
  for (const auto& l : wNota(501, "11032024", {"|C190|000|5102|12,00|3210,00|3210,00|385,20|0|0|0|0||",
                                               "|C190|000|5102|18,00|1000,00|1000,00|180,00|0|0|0|0||"}))
    wLinhas.push_back(l);
  for (const std::string l :
       {"|C800|59|00|321|12032024|2249,00|36,29|167,08||900004019|" + teste::cfe::ChaveCFe(c) +
            "|12,50|2258,50|3,00|283,96|0|0|",
        std::string("|C850|000|5102|18,00|1187,50|1187,50|213,75||"), std::string("|C850|000|5102|7,00|1003,00|1003,00|70,21||"),
        std::string("|C850|060|5405|0|51,00|0|0||"), std::string("|C850|040|5102|0|7,50|0|0||")})
    wLinhas.push_back(l);
  // A note after the coupon, the last document of the file.
  for (const auto& l : wNota(502, "13032024", {"|C190|000|5102|12,00|3210,00|3210,00|385,20|0|0|0|0||",
                                               "|C190|000|5102|18,00|1000,00|1000,00|180,00|0|0|0|0||"}))
    wLinhas.push_back(l);
  const int wBlocoC = static_cast<int>(wLinhas.size()) - 4 + 1;
  wLinhas.push_back("|C990|" + std::to_string(wBlocoC) + "|");
  wLinhas.push_back("|9001|0|");
  wLinhas.push_back("|9990|2|");
  wLinhas.push_back("|9999|" + std::to_string(wLinhas.size() + 1) + "|");
  const std::string wSped = Grava(wLinhas);
  const auto wItensCFe = Itens(1), wTaxasCFe = TaxasItens(1);
  // Participant 45 for coupons without a buyer, as the CF-e road's default participant.
  for (int wVez = 1; wVez <= 2; ++wVez) {
    auto w = ImportadorMarco(4, wSped);
    teste::ExecutaSpedAssistida(*w);
    const std::string wOnde = "execução " + std::to_string(wVez);
    // Nothing of the file's lines is left gathered by rate once the run ends (the notes' lines
    // gather nothing; each coupon's rows go with its breakdown).
    EXPECT_EQ(w->FImportacaoItemLancamentoSaida->GetDAOVarAliqICMSAux()->RecordCount(), 0) << wOnde;
    ASSERT_EQ(Saida(1).size(), 1u) << wOnde;
    // The coupon is the same exit by both roads; the notes are the SPED road's own.
    std::vector<std::string> wSaidas4 = Saida(4);
    EXPECT_EQ(wSaidas4.size(), 3u) << wOnde;
    std::erase_if(wSaidas4, [](const std::string& l) { return l.find("|59|") == std::string::npos; });
    EXPECT_EQ(wSaidas4, Saida(1)) << wOnde;
    // The line of 5102 sells at 18 % and at 7 %: both roads keep rate 0 on it and its rows by rate
    // (the lettuce's exempt amount in a row of rate 0, reduced by 100).
    EXPECT_EQ(Itens(1), (std::vector<std::string>{"5102000|5|0|2198|2190,5|283,96|7,5", "5405000|9|0|51|0|0|51"}))
        << wOnde;
    EXPECT_EQ(Itens(4), Itens(1)) << wOnde;
    EXPECT_EQ(TaxasItens(1), (std::vector<std::string>{"5102000|1|18|1187,5|213,75|0|0", "5102000|2|7|1003|70,21|0|0",
                                                       "5102000|3|0|7,5|null|7,5|100"}))
        << wOnde;
    EXPECT_EQ(TaxasItens(4), TaxasItens(1)) << wOnde;
    // The notes before and after the coupon keep the rate of each C190 and no rows by rate.
    EXPECT_EQ(Itens(4, 55), (std::vector<std::string>{"5102000|1|12|3210|3210|385,2|0", "5102000|1|12|3210|3210|385,2|0",
                                                      "5102000|1|18|1000|1000|180|0", "5102000|1|18|1000|1000|180|0"}))
        << wOnde;
    EXPECT_EQ(TaxasItens(4, 55), std::vector<std::string>{}) << wOnde;
    // The CF-e road's company is left as it was.
    EXPECT_EQ(Itens(1), wItensCFe) << wOnde;
    EXPECT_EQ(TaxasItens(1), wTaxasCFe) << wOnde;
    ConfereLivros();
  }
}

}  // namespace MesmoCupomCFeSpedTest_
