// An installment file about one purchase on credit stored by two roads, saved on the screen in one
// company and imported by its NF-e in the other: the installment and payment the file brings, and
// the payment's postings (the plan posts the nature's payments), are the same in both.

#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "import/nfe/FachadaNFeTeste.h"
#include "import/other/uImportacaoDuplicatas.h"
#include "import/other/uImportacaoDuplicatasMGR.h"
#include "platform/kvt/Inconsistencias_KVT.h"
#include "support/ConferenciaLivros.h"
#include "support/ConsultaTeste.h"
#include "support/NFeTeste.h"
#include "support/OrfaosDocumentos.h"

using namespace escrita;

namespace DuplicatasCaminhosTest_ {

class DuplicatasCaminhos : public teste::TCenarioNFeTeste {
protected:
  std::vector<std::string> Linhas(const std::string& prSQL) { return teste::LinhasComoTexto(Con(), prSQL); }
  void Confere() {
    EXPECT_TRUE(teste::LivrosConferem(Con()));
    const auto o = teste::OrfaosDocumentos(Con());
    EXPECT_TRUE(o.empty()) << teste::DescreveOrfaos(o);
  }
  std::vector<std::string> Duplicatas(int prEmp, const std::string& prArquivo) {
    auto* f = new TImportacaoDuplicatas(FDono.get(), false, false, false);
    f->FCodEmp = prEmp;
    f->SetDataIni(EncodeDate(2024, 3, 1));
    f->SetDataFim(EncodeDate(2024, 4, 30));
    f->FDiretorioArquivos.push_back({prArquivo, nullptr});
    f->IniciaProcesso();
    std::vector<std::string> w;
    for (const auto& i : f->GetImportacaoDup()->GetInconsistenciasKVT()->Itens()) w.push_back(i.FMensagem);
    return w;
  }
  // The company's installment 5 and its payments, and the postings of the payments.
  std::vector<std::string> Linhas5(int prEmp) {
    const std::string e = std::to_string(prEmp);
    std::vector<std::string> w = Linhas(
        "select p.BDORDEMPAR, p.BDVALORPAR, p.BDVALORBRUTO, p.BDDATAVENCTOPAR, p.BDDUPLICATAPAR, p.BDVALORRETIRRF from "
        "OKA_EMP_TMOVENTPAR p where p.BDORDEMPAR = 5 and p.BDCODEMP = " + e);
    for (const auto& l : Linhas("select g.BDORDEMPAR, g.BDVALORPGTOPAR, g.BDDATAPGTOPAR, g.BDCODTIPOBAIXA, g.BDCODNAT "
                                "from OKA_EMP_TMOVENTPARPGTO g where g.BDCODEMP = " + e))
      w.push_back("pagamento " + l);
    for (const auto& l : Linhas("select l.BDDEBITO, l.BDCREDITO, l.BDVALOR from TOL_OKA_EMP_TMOVENTPARPGTO t join "
                                "QNAB_EMPRESAS_TLAN l on l.BDCODEMP = t.BDCODEMPNAB and l.BDCHAVE = t.BDCHAVE where "
                                "t.BDCODEMP = " + e + " order by 1, 2, 3"))
      w.push_back("lançamento " + l);
    return w;
  }
};

TEST_F(DuplicatasCaminhos, TheSameInstallmentAndPaymentWhicheverRoadStoredTheEntry) {
  const char* cEmitente = teste::nfe::cOutra;
  SQL("INSERT INTO TTERCEIRO (BDCODTER, BDNOMETER, BDCGCTER, BDCODCID) VALUES (61, 'Fornecedor', '11.444.777/0001-61', "
      "3550308)");
  // Road 1: the purchase saved on the screen.
  teste::TDocumentoCenario d;
  d.Chave = 900;
  d.Numero = "4801";
  d.Data = EncodeDate(2024, 3, 5);
  d.Emissao = EncodeDate(2024, 3, 5);
  d.Modelo = 55;
  d.Serie = "1";
  d.Participante = 61;
  d.CondPgto = 1;
  d.Itens = {{1, teste::TCenarioLivros::cNatureza, "1000.00"}};
  FCenario->Grava(d);
  // Road 2: the same purchase imported by its NF-e into the other company.
  teste::nfe::TNota n;
  n.Numero = 4801;
  n.Emit = cEmitente;
  n.Dest = teste::cCNPJDestinoCenarioNFe;
  n.DataSaiEnt = "2024-03-05";
  n.Linhas = {teste::nfe::TLinhaNota{}};
  n.Linhas[0].Prod = 100000;
  ImportaNFe(teste::TCenarioLivros::cEmpresaDestino, {teste::nfe::TextoNota(n)});
  ASSERT_EQ(Linhas("select BDCODEMP, BDCONDPGTO, BDNUMDOCINI from OKA_EMP_TMOVENT order by 1"),
            (std::vector<std::string>{"7|1|4801", "9|1|4801"}));
  // The plan posts the payments of the nature, as its configuration screen stores them (Geral/
  // baixas/pagamentos): the supplier debited by the nature's row, the bank account 1105 (the file's
  // account "2.1.1" of the plan's chart) credited by its row.
  const std::string wPlano = std::to_string(teste::TCenarioLivros::cPlanoOnline);
  SQL("update TPLANO_CONF_ONLINE set BDCODPLAPADRAO = 3 where BDCODPLANOONLINE = " + wPlano);
  SQL("insert into PLANOS_TPLA (BDCODPLAPADRAO, BDCODTPLA, BDNOMTPLA, BDCLASSIFICACAO, BDAPELIDO) values "
      "(3, 1105, 'Banco', '2.1.1', '2.1.1')");
  SQL("insert into TCONF_CONTAS_ONLINE (BDCHAVE, BDCODPLANOONLINE, BDFORMULA, BDCONTADEBPGTO, BDCLASSIFICACAO) values "
      "(90, " + wPlano + ", 'NATPLAN(" + std::to_string(teste::TCenarioLivros::cNatureza) + ")', " +
      std::to_string(teste::TCenarioLivros::cContaCredito) + ", null)");
  SQL("insert into TCONF_CONTAS_ONLINE (BDCHAVE, BDCODPLANOONLINE, BDFORMULA, BDCONTACREDPGTO, BDCLASSIFICACAO) values "
      "(91, " + wPlano + ", 'BANCOPAG', 1105, '01.001.000000001.000000001')");
  // The file: installment 5 and a payment of it, without species (the screen left it blank).
  const std::string a = (FPasta / "duplicatas.txt").string();
  {
    std::ofstream f(a);
    f << "5,E,11.444.777/0001-61,,4801,,20240305,SP,1,,55,1102,,2.1.1,,250.00,20240705,,,DUP-5,,,,,,10.00,,,,,,\r\n";
    f << "5,PE,11.444.777/0001-61,,4801,,20240305,SP,1,,55,1102,,2.1.1,,240.00,,20240320,,DUP-5,,,,,,,,,,,P,\r\n";
  }
  for (int e : {teste::TCenarioLivros::cEmpresa, teste::TCenarioLivros::cEmpresaDestino}) {
    const auto m = Duplicatas(e, a);
    for (const auto& x : m)
      if (x.find("não encontrada") != std::string::npos) ADD_FAILURE() << e << ": " << x;
    Confere();
  }
  const auto w7 = Linhas5(teste::TCenarioLivros::cEmpresa);
  ASSERT_FALSE(w7.empty());
  EXPECT_EQ(w7.front(), "5|250,00|260,00|05/07/2024|DUP-5|10,00");
  // The payment takes the nature of the entry's item; it is posted, the supplier debited and the bank
  // credited by what was paid.
  EXPECT_EQ(w7, (std::vector<std::string>{"5|250,00|260,00|05/07/2024|DUP-5|10,00",
                                          "pagamento 5|240,00|20/03/2024|1|1102000", "lançamento -|1105|240,00",
                                          "lançamento 2101|-|240,00"}));
  EXPECT_EQ(w7, Linhas5(teste::TCenarioLivros::cEmpresaDestino));
}

}  // namespace DuplicatasCaminhosTest_
