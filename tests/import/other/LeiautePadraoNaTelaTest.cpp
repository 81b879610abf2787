// One sale of the scenario's company stored by two roads on databases of their own: typed on the
// exit screen (the scenario kit's save), and read from a file of the standard entry layout that
// another system writes of it, staged and confirmed without a screen as the client-file worker and
// "escrita importar padrao" run it. Both give the same header, item and postings; the file imported
// again replaces the entry with an equal one, and another company of the same plan importing its own
// copy gets the same entry and postings in its books; the ledger and orphan checks after each.

#include <gtest/gtest.h>

#include <fstream>
#include <utility>
#include <memory>
#include <string>
#include <vector>

#include "import/framework/uUtilImportacao_Padrao_YK_Treeview.h"
#include "import/other/LeiautePadraoTeste.h"
#include "import/other/uImportacaoLancamentoSaidaMGR.h"
#include "support/CenarioLivros.h"

using namespace escrita;
using namespace escrita::teste;

namespace LeiautePadraoNaTelaTest_ {

// The company's own CNPJ and that of the other company of the plan (the scenario's participant has
// the layout fixtures' company CNPJ).
constexpr const char* cEmpresa = "44.555.666/0001-99";
constexpr const char* cOutra = "11.444.777/0001-61";

void ConfereBanco(TConexaoBanco& c) {
  EXPECT_TRUE(LivrosConferem(c));
  const auto o = OrfaosDocumentos(c);
  EXPECT_TRUE(o.empty()) << DescreveOrfaos(o);
}

// The company's exits and items as the books read them: number, participant, model, species,
// series, payment, situation, note value, issue date and reference, and per item order, nature and
// accounting value.
std::vector<std::string> Saidas(TConexaoBanco& c, int prEmp) {
  return LinhasComoTexto(c, "select s.BDNUMDOCINI, s.BDCODTER, s.BDMODELO, s.BDESPECIE, s.BDSERIE, s.BDCONDPGTO, "
                            "coalesce(s.BDCODSITNF, 0), s.BDVALORNOTA, s.BDDATAEMISSAO, s.BDREFLAN, i.BDORDEM, i.BDCODNAT, "
                            "i.BDVLRCONTAB from OKA_EMP_TMOVSAI s join OKA_EMP_TMOVSAIITENS i on i.BDCODEMP = s.BDCODEMP "
                            "and i.BDCHAVE = s.BDCHAVE where s.BDCODEMP = " + std::to_string(prEmp) +
                            " order by s.BDNUMDOCINI, i.BDORDEM");
}

// The companies' registration as their screens keep it (their own CNPJs, a city of São Paulo),
// and the customer's city, on either database.
void RegistraEmpresas(TConexaoBanco& c) {
  for (const auto& [wEmp, wCNPJ] : {std::pair{TCenarioLivros::cEmpresa, cEmpresa}, std::pair{TCenarioLivros::cEmpresaDestino, cOutra}}) {
    c.ExecSQL(std::string("UPDATE TEMPRESAS SET BDCNPJEMP = '") + wCNPJ + "' WHERE BDCODEMP = " + std::to_string(wEmp));
    TCenarioLivros::RegistraCadastroFederal(c, wEmp);
  }
  c.ExecSQL("UPDATE TTERCEIRO SET BDCODCID = (SELECT BDCODCID FROM TEMPRESAS WHERE BDCODEMP = " +
            std::to_string(TCenarioLivros::cEmpresa) + ") WHERE BDCODTER = " + std::to_string(TCenarioLivros::cParticipante));
}

// The postings of company prEmp's books, written as the company's (the first word its code).
std::vector<std::string> LancamentosDe(const TCenarioLivros& k, int prEmp) {
  std::vector<std::string> w;
  for (const std::string& l : k.Lancamentos())
    if (l.rfind(std::to_string(prEmp) + " ", 0) == 0)
      w.push_back(std::to_string(TCenarioLivros::cEmpresa) + l.substr(l.find(' ')));
  return w;
}

TEST(LeiautePadraoNaTela, TheSaleTypedOnTheScreenAndReadFromTheLayoutGiveTheSameEntryItemAndPostings) {
  TDocumentoCenario d;
  d.Saida = true;
  d.Chave = 25;
  d.Numero = "901";
  d.Data = EncodeDate(2024, 3, 5);
  d.Participante = TCenarioLivros::cParticipante;
  d.CondPgto = 0;  // cash: the plan gives the accounts of the value of a sale in cash
  d.Especie = "NF";
  d.Serie = "1";
  d.Modelo = 1;
  d.Itens.push_back({1, TCenarioLivros::cNaturezaSaida, "1234.56"});

  // Typed on the screen.
  std::vector<std::string> wTelaSaidas, wTelaLancamentos;
  {
    TBancoTeste b;
    TCenarioLivros c(b.Conexao());
    RegistraEmpresas(b.Conexao());
    c.Grava(d);
    EXPECT_TRUE(c.Mensagens().empty()) << c.Mensagens().front();
    ConfereBanco(b.Conexao());
    wTelaSaidas = Saidas(b.Conexao(), TCenarioLivros::cEmpresa);
    wTelaLancamentos = c.Lancamentos();
  }
  ASSERT_EQ(wTelaSaidas.size(), 1u);
  ASSERT_FALSE(wTelaLancamentos.empty());

  // Read from the layout: the sale's line as the other system writes it (amounts with a point, the
  // customer's CNPJ with its punctuation, the company's CNPJ).
  TBancoTeste b;
  TConexaoBanco& c = b.Conexao();
  TCenarioLivros k(c);
  RegistraEmpresas(c);
  const std::string wCliente = LinhasComoTexto(c, "select BDCGCTER from TTERCEIRO where BDCODTER = " +
                                                      std::to_string(TCenarioLivros::cParticipante))
                                   .at(0);
  const std::string wArquivo = b.Arquivo() + ".leiaute.txt";
  TRespondedorRoteiro wRoteiro;
  TInstalaRespondedor wInstala(wRoteiro);
  TComponent wDono(nullptr);
  for (int wVez = 0; wVez < 3; ++wVez) {
    SCOPED_TRACE(wVez);
    const int wEmp = wVez < 2 ? TCenarioLivros::cEmpresa : TCenarioLivros::cEmpresaDestino;
    {
      std::ofstream f(wArquivo, std::ios::binary | std::ios::trunc);
      f << LinhaLeiaute({{2, wCliente},
                         {3, "SP"},
                         {4, "20240305"},
                         {5, "901"},
                         {7, "NF"},
                         {8, "1"},
                         {9, "5102"},
                         {10, "1234.56"},
                         {62, "V"},
                         {67, "01"},
                         {152, wVez < 2 ? cEmpresa : cOutra}},
                        273)
        << "\r\n";
    }
    auto* m = TImportacaoLancamentoSaidaMGR::CreateMgr(&wDono);
    m->SetArquivo(wArquivo);
    m->SetCodEmp(wEmp);
    m->SetDataIni(EncodeDate(2024, 3, 1));
    m->SetDataFim(EncodeDate(2024, 3, 31));
    m->SetTipoImportacaoAutomatica(tiaIntegracaoArquivosCliente);
    m->SetPacoteSessao(200);
    m->Execute();
    std::vector<std::string> wMensagens;
    for (const auto& i : m->GetInconsistenciasKVT()->Itens()) wMensagens.push_back(i.FMensagem);
    EXPECT_TRUE(m->GetConfirmado()) << ::testing::PrintToString(wMensagens);
    if (wVez == 1)
      EXPECT_EQ(wMensagens, std::vector<std::string>{"Lançamento - Documento 901: já lançada na empresa " +
                                                     std::to_string(wEmp) + "; substituída pela do arquivo."});
    else
      EXPECT_TRUE(wMensagens.empty()) << ::testing::PrintToString(wMensagens);
    ConfereBanco(c);
    EXPECT_EQ(LinhasComoTexto(c, "select count(*) from TMP_OKA_EMP_TMOVSAI_TEMP"), std::vector<std::string>{"0"});
    EXPECT_EQ(Saidas(c, TCenarioLivros::cEmpresa), wTelaSaidas);
    EXPECT_EQ(Saidas(c, wEmp), wTelaSaidas);
    EXPECT_EQ(LancamentosDe(k, TCenarioLivros::cEmpresa), wTelaLancamentos);
    if (wVez == 2)
      EXPECT_EQ(LancamentosDe(k, TCenarioLivros::cEmpresaDestino), wTelaLancamentos);
    else
      EXPECT_TRUE(LancamentosDe(k, TCenarioLivros::cEmpresaDestino).empty());
  }
  std::remove(wArquivo.c_str());
}

}  // namespace LeiautePadraoNaTelaTest_
