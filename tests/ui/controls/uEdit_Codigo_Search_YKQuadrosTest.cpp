// The code-search edit over the declaration configurations: the states of the implemented state
// declarations (list and multi-selection listing) and the DACON and state quadro lookups.

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "platform/kvt/Dialogos.h"
#include "platform/kvt/dao/Conexao.h"
#include "platform/vcl/ExtCtrls.h"
#include "support/BancoTeste.h"
#include "support/TelasHospedeiro.h"
#include "export/federal/uOKA_EMP_TMOVPERDBMGR.h"
#include "ui/controls/uEdit_Codigo_Search_YK.h"

namespace escrita {
namespace uEdit_Codigo_Search_YKQuadrosTest {

std::vector<int> Codigos(TDAOFactory* prDao, const char* prCampo) {
  std::vector<int> w;
  for (prDao->First(); !prDao->Eof(); prDao->Next()) w.push_back(prDao->FieldByName(prCampo).AsInteger());
  return w;
}

TEST(EditCodigoSearchYKQuadros, EstadosDasGuiasImplementadas) {
  teste::TBancoTeste wBanco;
  auto& c = wBanco.Conexao();
  // Quadro types configured for SC (two of them), DF (7) and RS (23).
  for (const char* v : {"(1, 24, 0)", "(2, 24, 0)", "(3, 7, 0)", "(4, 23, 0)"})
    c.ExecSQL(std::string("insert into OKA_BASE_TCONFQUF (BDCODTIPO, BDCODUF, BDTIPOIMP) values ") + v);

  // Elsewhere: the configured states, never 7, each once.
  TEdit_Codigo_Search_YK wEdit(nullptr);
  wEdit.SetTipoCodigoYK(tcUFGiaImplementada);
  wEdit.CreateSearchComponent();
  ASSERT_NE(wEdit.SearchComponent(), nullptr);
  EXPECT_EQ(Codigos(wEdit.SearchComponent()->Pesquisa(""), "BDCODUF"), (std::vector<int>{23, 24}));
  std::string wCaption;
  wEdit.SetConsultaDAO(wCaption);
  EXPECT_EQ(wCaption, "Seleção de estados GIA");
  EXPECT_EQ(Codigos(wEdit.ConsultaDAO(), "Código"), (std::vector<int>{23, 24}));

  // On the state-guide screen: the implemented guides too, the same list in the search list and
  // in the multi-selection listing.
  teste::TfrProcessoGuiasEstaduaisPadrao wTela(nullptr);
  auto* wGuias = new TEdit_Codigo_Search_YK(&wTela);
  wGuias->SetTipoCodigoYK(tcUFGiaImplementada);
  wGuias->CreateSearchComponent();
  const std::vector<int> wEsperado = {5, 6, 9, 10, 12, 13, 15, 16, 23, 24};
  EXPECT_EQ(Codigos(wGuias->SearchComponent()->Pesquisa(""), "BDCODUF"), wEsperado);
  wGuias->SetConsultaDAO(wCaption);
  EXPECT_EQ(Codigos(wGuias->ConsultaDAO(), "Código"), wEsperado);

  // Multi-selecting and empty: the caption of all states.
  TPanel wPanel(nullptr);
  wEdit.SetPanel(&wPanel);
  wEdit.SetAceitaMultiSelecao(true);
  wEdit.Search();
  EXPECT_EQ(wPanel.Caption(), "Todos os estados (implementados legislação ICMS)");
}

TEST(EditCodigoSearchYKQuadros, QuadrosDoDaconEDosEstados) {
  teste::TBancoTeste wBanco;
  auto& c = wBanco.Conexao();
  c.ExecSQL("insert into OKA_BASE_TCONFDACONQ (BDCODQDACON, BDDESCQDACON, BDCLASSIFICACAO, BDTIPO, BDCODTIPO, BDCODCONFDACON) "
            "values (1, 'Comum', '01', 1, 36, null)");
  c.ExecSQL("insert into OKA_BASE_TCONFDACONQ (BDCODQDACON, BDDESCQDACON, BDCLASSIFICACAO, BDTIPO, BDCODTIPO, BDCODCONFDACON) "
            "values (2, 'Da configuração 3', '02', 1, 36, 3)");
  c.ExecSQL("insert into OKA_BASE_TCONFDACONQ (BDCODQDACON, BDDESCQDACON, BDCLASSIFICACAO, BDTIPO, BDCODTIPO, BDCODCONFDACON) "
            "values (3, 'Título', '03', 0, 36, 3)");
  c.ExecSQL("insert into OKA_ESTADOS_TCONFGIARJQ (BDCODQUADRO, BDDESCQUADRO, BDCLASSIFICACAO, BDTIPO) values (8, 'Saídas', '01.02', 1)");
  TRespondedorRoteiro wResp;
  TInstalaRespondedor wInst(wResp);
  TPanel wPanel(nullptr), wAdicional(nullptr);

  TEdit_Codigo_Search_YK wConf(nullptr), wQuadro(nullptr);
  wConf.SetText("4");
  wQuadro.SetEditMaster(&wConf);
  wQuadro.SetPanel(&wPanel);
  wQuadro.SetTipoCodigoYK(tcConfDACONQuadro);
  std::set<TDAOFactory*> wObjetos;
  // A common quadro whatever the configuration; one of another configuration is not found.
  wQuadro.SetText("1");
  wQuadro.Search();
  EXPECT_EQ(wPanel.Caption(), "Comum");
  wObjetos.insert(wQuadro.GetDaoFactory());
  wQuadro.SetText("2");
  wQuadro.Search();
  EXPECT_TRUE(wQuadro.GetInconsistente());
  ASSERT_EQ(wResp.Dialogos().size(), 1u);
  EXPECT_EQ(wResp.Dialogos()[0].FMensagem, "Quadro não cadastrado! F4 para cadastrar.");
  wObjetos.insert(wQuadro.GetDaoFactory());
  // A title quadro is refused with its description shown.
  wConf.SetText("3");
  wQuadro.SetText("3");
  wQuadro.Search();
  EXPECT_EQ(wPanel.Caption(), "Título");
  EXPECT_EQ(wResp.Dialogos().back().FMensagem, "O quadro é título de grupo, informe um análitico!");
  wObjetos.insert(wQuadro.GetDaoFactory());
  wQuadro.SetText("2");
  wQuadro.Search();
  EXPECT_EQ(wPanel.Caption(), "Da configuração 3");
  wObjetos.insert(wQuadro.GetDaoFactory());
  // Four searches, four objects, all the edit's.
  EXPECT_EQ(wObjetos.size(), 4u);
  for (auto* o : wObjetos) EXPECT_EQ(o->Owner(), &wQuadro);

  // Form 1424: the configuration's quadros of the specific types only, a new manager each time.
  c.ExecSQL("insert into OKA_BASE_TCONFDACONQ (BDCODQDACON, BDDESCQDACON, BDCLASSIFICACAO, BDTIPO, BDCODTIPO, BDCODCONFDACON) "
            "values (5, 'Outro tipo', '05', 1, 40, 3)");
  TEdit_Codigo_Search_YK w1424(nullptr);
  w1424.SetEditMaster(&wConf);
  w1424.SetPanel(&wPanel);
  w1424.SetTipoCodigoYK(tcConfDACONQuadro1424);
  w1424.SetText("2");
  w1424.Search();
  EXPECT_EQ(wPanel.Caption(), "Da configuração 3");
  TDAOFactory* wPrimeiro1424 = w1424.GetDaoFactory();
  EXPECT_TRUE(wPrimeiro1424->InheritsFrom("TOKA_BASE_TCONFDACONF1424MGR"));
  w1424.SetText("5");
  w1424.Search();
  EXPECT_TRUE(w1424.GetInconsistente());
  EXPECT_NE(w1424.GetDaoFactory(), wPrimeiro1424);

  // The DACON configuration itself; an edit that changes kind gets an object of the new kind.
  c.ExecSQL("insert into OKA_BASE_TCONFDACON (BDCODCONFDACON, BDDESCDACON, BDTIPOCONFDACON) values (3, 'Lucro real', 1)");
  wConf.SetPanel(&wAdicional);
  wConf.SetTipoCodigoYK(tcGrafica);
  wConf.SetText("3");
  wConf.SetAceitaNaoCadastrado(true);
  wConf.Search();
  wConf.SetAceitaNaoCadastrado(false);
  wConf.SetTipoCodigoYK(tcConfDACON);
  wConf.Search();
  EXPECT_EQ(wAdicional.Caption(), "Lucro real");
  EXPECT_TRUE(wConf.GetDaoFactory()->InheritsFrom("TOKA_BASE_TCONFDACONMGR"));
  wConf.SetText("8");
  wConf.Search();
  EXPECT_EQ(wResp.Dialogos().back().FMensagem, "Código configuração não cadastrado!");
  wConf.SetPanel(nullptr);

  // A state quadro: classification and description.
  TEdit_Codigo_Search_YK wRJ(nullptr);
  wRJ.SetPanel(&wPanel);
  wRJ.SetPanelAdicional(&wAdicional);
  wRJ.SetTipoCodigoYK(tcConfGIARJQuadro);
  wRJ.SetText("8");
  wRJ.Search();
  EXPECT_EQ(wPanel.Caption(), "01.02");
  EXPECT_EQ(wAdicional.Caption(), "Saídas");
  EXPECT_FALSE(wRJ.GetInconsistente());

  // DIME quadros through their manager: a title quadro is refused, an analytic one accepted.
  c.ExecSQL("insert into OKA_ESTADOS_TCONFDIMEQ (BDCODQDIME, BDDESCQDIME, BDCLASSIFICACAO, BDTIPO) values (1, 'Grupo', '01', 0)");
  c.ExecSQL("insert into OKA_ESTADOS_TCONFDIMEQ (BDCODQDIME, BDDESCQDIME, BDCLASSIFICACAO, BDTIPO) values (2, 'Saídas', '01.01', 1)");
  TEdit_Codigo_Search_YK wDIME(nullptr);
  wDIME.SetPanel(&wPanel);
  wDIME.SetPanelAdicional(&wAdicional);
  wDIME.SetTipoCodigoYK(tcConfDIMEQuadro);
  wDIME.SetText("1");
  const size_t wAntes = wResp.Dialogos().size();
  wDIME.Search();
  EXPECT_TRUE(wDIME.GetInconsistente());
  ASSERT_EQ(wResp.Dialogos().size(), wAntes + 1);
  EXPECT_EQ(wResp.Dialogos().back().FMensagem, "O quadro é título de grupo, informe um análitico!");
  wDIME.SetText("2");
  wDIME.Search();
  EXPECT_FALSE(wDIME.GetInconsistente());
  EXPECT_EQ(wPanel.Caption(), "01.01");
  EXPECT_EQ(wAdicional.Caption(), "Saídas");
  // Accepting codes not registered silences the title check too.
  wDIME.SetAceitaNaoCadastrado(true);
  wDIME.SetText("1");
  wDIME.Search();
  EXPECT_FALSE(wDIME.GetInconsistente());
  EXPECT_EQ(wResp.Dialogos().size(), wAntes + 1);
}

// The PER request key of the company of the master edit: a request of that company is found, the same
// key of another company or an unknown key is refused.
TEST(EditCodigoSearchYKQuadros, PedidoPERDaEmpresaDoMestre) {
  teste::TBancoTeste wBanco;
  TComponent wDono(nullptr);
  auto* p = TOKA_EMP_TMOVPERMGR::CreateMgr(&wDono, true);
  p->CommandText("select * from OKA_EMP_TMOVPER where 1 = 0");
  const int k = TOKA_EMP_TMOVPERMGR::GetChaveServidor(70, 0, 1);
  p->Append();
  p->SetCODEMP(70);
  p->SetCHAVE(k);
  p->SetVALOR(Currency::Parse("1.000,00"));
  p->Post();
  TRespondedorRoteiro wResp;
  TInstalaRespondedor wInst(wResp);
  TEdit_Codigo_Search_YK wEmp(nullptr), wPer(nullptr);
  wPer.AddMasterControl(&wEmp);
  wPer.SetTipoCodigoYK(tcLanPER);
  wEmp.SetText("70");
  wPer.SetText(std::to_string(k));
  wPer.Search();
  EXPECT_FALSE(wPer.GetInconsistente());
  EXPECT_TRUE(wResp.Dialogos().empty());
  for (const char* e : {"80", "70"}) {
    wEmp.SetText(e);
    wPer.SetText(std::string(e) == "80" ? std::to_string(k) : std::to_string(k + 1000));
    wPer.Search();
    EXPECT_TRUE(wPer.GetInconsistente()) << e;
    ASSERT_FALSE(wResp.Dialogos().empty());
    EXPECT_EQ(wResp.Dialogos().back().FMensagem, "Chave inválida!");
  }
}

}  // namespace uEdit_Codigo_Search_YKQuadrosTest
}  // namespace escrita
