// One service note taken by the scenario's company, stored by two roads on databases of their own:
// typed on the service entry screen (the scenario kit's save), and imported from an NFS-e file by the
// shared road and confirmed without a screen. Both give the same entry, item and postings; the
// imported note imported again changes nothing, and another company of the same plan importing its
// own copy gets the same entry and postings in its books; the ledger and orphan checks after each.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "NFSeDuplos.h"
#include "import/nfse/uImportacaoNFSeMGR.h"
#include "platform/kvt/Dialogos.h"
#include "platform/kvt/Inconsistencias_KVT.h"
#include "platform/kvt/dao/Conexao.h"
#include "platform/rtl/DateTime.h"
#include "support/BancoTeste.h"
#include "support/CenarioLivros.h"
#include "support/ConferenciaLivros.h"
#include "support/OrfaosDocumentos.h"

using namespace escrita;
using namespace escrita::teste;

namespace ImportacaoNFSeMesmaNotaNaTelaTest_ {

// The scenario's participant (the provider) and a CNPJ of the company's own.
constexpr const char* cPrestador = "11.222.333/0001-81";
constexpr const char* cEmpresa = "44.555.666/0001-99";

void Confere(TConexaoBanco& c) {
  EXPECT_TRUE(LivrosConferem(c));
  EXPECT_TRUE(VinculosTemDono(c));
  const auto o = OrfaosDocumentos(c);
  EXPECT_TRUE(o.empty()) << DescreveOrfaos(o);
}

// The company's entries and items as the books read them: number, kind, participant, note value,
// situation, issue date, and per item order, nature and accounting value.
std::vector<std::string> Entradas(TConexaoBanco& c, int prEmp = TCenarioLivros::cEmpresa) {
  std::vector<std::string> w;
  for (const auto& l : c.ConsultaSQL(
           "select s.BDNUMDOCINI, s.BDTIPLAN, s.BDCODTER, s.BDVALORNOTA, coalesce(s.BDCODSITNF, 0), s.BDDATAEMISSAO, "
           "i.BDORDEM, i.BDCODNAT, i.BDVLRCONTAB from OKA_EMP_TMOVSER s join OKA_EMP_TMOVSERITENS i on i.BDCODEMP = "
           "s.BDCODEMP and i.BDCHAVE = s.BDCHAVE where s.BDCODEMP = " + std::to_string(prEmp) +
           " order by s.BDNUMDOCINI, i.BDORDEM"))
    w.push_back(l[0].AsString() + "|" + l[1].AsString() + "|" + l[2].AsString() + "|" + l[3].AsCurrency().ToFixed(2, '.') +
                "|" + l[4].AsString() + "|" + FormatDateTime("dd/mm/yyyy", l[5].AsDateTime()) + "|" + l[6].AsString() +
                "|" + l[7].AsString() + "|" + l[8].AsCurrency().ToFixed(2, '.'));
  return w;
}

TEST(NFSeMesmaNotaNaTela, TheNoteTypedOnTheScreenAndImportedGiveTheSameEntryItemAndPostings) {
  TDocumentoCenario d;
  d.Servico = true;
  d.Chave = 35;
  d.Numero = "801";
  d.Data = EncodeDate(2024, 3, 5);
  d.Itens.push_back({1, TCenarioLivros::cNaturezaServicoTomado, "1000"});

  // Typed on the screen.
  std::vector<std::string> wTelaEntradas, wTelaLancamentos;
  {
    TBancoTeste b;
    TCenarioLivros c(b.Conexao());
    c.Grava(d);
    EXPECT_TRUE(c.Mensagens().empty()) << c.Mensagens().front();
    Confere(b.Conexao());
    wTelaEntradas = Entradas(b.Conexao());
    wTelaLancamentos = c.Lancamentos();
  }
  ASSERT_EQ(wTelaEntradas.size(), 1u);
  ASSERT_FALSE(wTelaLancamentos.empty());

  // Imported: the company of a city of Santa Catarina linked to a parser layout, the note naming
  // the scenario's participant as provider.
  TBancoTeste b;
  TConexaoBanco& c = b.Conexao();
  TCenarioLivros k(c);
  c.ExecSQL("INSERT INTO TCIDADE (BDCODCID, BDNOMCID, BDCODUF, BDCODIBGE) VALUES (4208203, 'Itajaí', 24, 4208203)");
  c.ExecSQL(std::string("UPDATE TEMPRESAS SET BDCNPJEMP = '") + cEmpresa +
            "', BDCODCID = 4208203, BDCODUF = 24 WHERE BDCODEMP = 7");
  c.ExecSQL("INSERT INTO OKA_BASE_TVINCULOISS (BDCODCID, BDREFVINCISS, BDCODTIPOISS, BDCODTIPOISSEXP) VALUES (4208203, "
            "202001, 10, 0)");
  LimpaRegistroNFSe();
  TNF_SERV n = NotaTomada("801", "05/03/2024", Currency(1000), cPrestador);
  n.wIdCliente = cEmpresa;
  n.wUFNota = "SC";
  TCLIENTES_FORNECEDORES p;
  p.bdCNPJCPF = cPrestador;
  p.bdNOME = "Fornecedor";
  p.bdUF = "SC";
  TRespondedorRoteiro wRoteiro;
  TInstalaRespondedor wInstala(wRoteiro);
  TComponent wDono(nullptr);
  // The other company of the plan, of the same city, under a CNPJ of its own.
  constexpr const char* cOutra = "11.444.777/0001-61";
  c.ExecSQL(std::string("UPDATE TEMPRESAS SET BDCNPJEMP = '") + cOutra +
            "', BDCODCID = 4208203, BDCODUF = 24 WHERE BDCODEMP = " + std::to_string(TCenarioLivros::cEmpresaDestino));
  for (int wVez = 0; wVez < 3; ++wVez) {
    SCOPED_TRACE(wVez);
    const int wEmp = wVez < 2 ? TCenarioLivros::cEmpresa : TCenarioLivros::cEmpresaDestino;
    n.wIdCliente = wVez < 2 ? cEmpresa : cOutra;
    RegistroNFSe().NotasDoParser = {n};
    RegistroNFSe().PessoasDoParser = {{cPrestador, p}};
    auto* m = new TGerenteNFSeEstrada(&wDono);
    m->Inicializa();
    m->SetCodEmp(wEmp);
    m->SetDataIni(EncodeDate(2024, 3, 1));
    m->SetDataFim(EncodeDate(2024, 3, 31));
    m->setTipoImportacaoAutomatica(tiaIntegracaoArquivosCliente);
    m->FTipoImportacaoAutomatica = tiaIntegracaoArquivosCliente;
    m->SetArquivos({b.Arquivo()});
    m->Execute();
    if (wVez == 0) {
      std::vector<std::string> wMensagens;
      for (const auto& i : m->GetInconsistenciasKVT()->Itens()) wMensagens.push_back(i.FMensagem);
      EXPECT_TRUE(wMensagens.empty()) << ::testing::PrintToString(wMensagens);
    }
    Confere(c);
    EXPECT_EQ(c.ConsultaSQL("select count(*) from TMP_OKA_EMP_TMOVSER_TEMP")[0][0].AsInt64Def(), 0);
    EXPECT_EQ(Entradas(c), wTelaEntradas);
    EXPECT_EQ(Entradas(c, wEmp), wTelaEntradas);
    // The postings of each company's books: the company's are the screen's.
    std::vector<std::string> wDaEmpresa, wDaOutra;
    for (const std::string& l : k.Lancamentos()) {
      if (l.rfind(std::to_string(TCenarioLivros::cEmpresa) + " ", 0) == 0) wDaEmpresa.push_back(l);
      if (l.rfind(std::to_string(TCenarioLivros::cEmpresaDestino) + " ", 0) == 0)
        wDaOutra.push_back(std::to_string(TCenarioLivros::cEmpresa) + l.substr(l.find(' ')));
    }
    EXPECT_EQ(wDaEmpresa, wTelaLancamentos);
    if (wVez == 2) {
      EXPECT_EQ(wDaOutra, wTelaLancamentos);
    } else {
      EXPECT_TRUE(wDaOutra.empty());
    }
  }
}

}  // namespace ImportacaoNFSeMesmaNotaNaTelaTest_
