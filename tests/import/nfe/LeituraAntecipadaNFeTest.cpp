// An NF-e run reads its next files while it stores the current one. What it stores and what it
// finds must be what a run reading each file at its turn stores and finds: a folder of sales and a
// purchase of the scenario kit's company with a file removed after the list was taken, a file cut
// short, a homologation note and the cancellation of a note of the run, run twice, once each way on
// two copies of the template database, every row of both compared. A run cancelled after its first
// note stores nothing of the files after it, and a run the note's processing breaks off, like one
// cancelled, leaves no reading thread behind.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <stdexcept>
#include <string>
#include <vector>

#include "import/nfe/FachadaNFeTeste.h"
#include "import/nfe/NotasDevolucaoTeste.h"
#include "import/nfe/uXMLImportNFe.h"
#include "import/sped/ExecucaoSpedTeste.h"
#include "platform/kvt/Inconsistencias_KVT.h"
#include "platform/kvt/StatusProcesso.h"
#include "platform/kvt/XMLXLeituraAntecipada.h"
#include "platform/kvt/dao/Conexao.h"
#include "platform/kvt/dao/DAOFactory.h"
#include "platform/rtl/DateTime.h"
#include "platform/rtl/StrUtils.h"
#include "platform/vcl/uEditData.h"
#include "support/ConsultaTeste.h"

namespace escrita {
namespace LeituraAntecipadaNFeTest_ {

using teste::TCenarioLivros;

const char* const cCliente = "44555666000262";

// A purchase of the company (issued by the customer) or a sale to the customer, of one line.
std::string Nota(int prNumero, bool prCompra = false, const char* prValor = "100.00") {
  return teste::NotaM220(prCompra ? cCliente : teste::cCNPJCenarioNFe, prCompra ? teste::cCNPJCenarioNFe : cCliente,
                         prNumero, {{"A1", "5102", prValor, "01", "1.65", "1.65", "7.60", "7.60"}}, prValor);
}

using TRetrato = std::map<std::string, std::vector<std::string>>;

// Every row of the database, the moment of the run (the day and the time of day a row was recorded)
// left out: it is the run's, not the documents'.
TRetrato RetratoSemMomento(TConexaoBanco& prCon) {
  const std::string wHoje = FormatDateTime("dd/mm/yyyy", Date());
  TRetrato w = teste::RetratoBanco(prCon);
  for (auto& [t, wLinhas] : w) {
    for (std::string& l : wLinhas) {
      std::string r;
      for (size_t p = 0, q; p < l.size(); p = q + 1) {
        q = l.find('|', p);
        if (q == std::string::npos) q = l.size();
        const std::string c = l.substr(p, q - p);
        r += (c == wHoje || c.rfind("30/12/1899 ", 0) == 0 ? std::string("*") : c) + "|";
      }
      l = r;
    }
    std::sort(wLinhas.begin(), wLinhas.end());
  }
  return w;
}

// What a run stored and found, after each of its runs: every row of the database and the findings.
struct TResultado {
  std::vector<TRetrato> Retratos;
  std::vector<std::string> Achados;
};

// The cancel of the frame once the run shows it is at its first file.
class TCancelaNoPrimeiro : public TSaidaStatus {
public:
  TfrStatusProcesso* FStatus = nullptr;
  void Atualiza(const TEstadoStatus& prEstado) override {
    if (!FCancelou && FStatus && prEstado.FRotulos[0].rfind("Arquivo(s): 1 ", 0) == 0) {
      FCancelou = true;
      FStatus->Cancela();
    }
  }
  void Encerra(const TEstadoStatus&) override {}

private:
  bool FCancelou = false;
};

class LeituraAntecipadaNFe : public teste::TCenarioNFeTeste {
protected:
  void TearDown() override {
    unsetenv("ESCRITA_XML_LEITURA_ANTECIPADA");
    TDAOFactory::SetFalhaSimuladaPost(nullptr);
    TfrStatusProcesso::SetSaidaPadrao(nullptr);
    TCenarioNFeTeste::TearDown();
  }

  // Good sales, a purchase, a file removed after the list was taken, a file cut short, a
  // homologation note, the cancellation of sale 702, and good sales after them.
  std::vector<std::string> Mistura() {
    std::string wHomologacao = Nota(705);
    wHomologacao.replace(wHomologacao.find("<tpNF>"), 0, "<tpAmb>2</tpAmb>");
    const std::string wCompleta = Nota(799);
    std::vector<std::string> l = EscreveArquivos({Nota(701), Nota(702), Nota(703, true, "250.00"), Nota(798),
                                                  wCompleta.substr(0, wCompleta.size() / 2), wHomologacao,
                                                  teste::CancelamentoM220(teste::ChaveM220(teste::cCNPJCenarioNFe, 702)),
                                                  Nota(706), Nota(707, false, "70.10")});
    std::filesystem::remove(l[3]);
    return l;
  }

  // The folder run twice for the company, ledger and orphan checks after each run.
  TResultado Executa(const std::vector<std::string>& prArquivos, TConexaoBanco& prCon) {
    TResultado r;
    for (int wVez = 1; wVez <= 2; ++wVez) {
      auto& f = ImportaArquivosNFe(TCenarioLivros::cEmpresa, prArquivos);
      auto* i = dynamic_cast<TXMLImportNFe*>(f.GetImportadorCriado());
      EXPECT_NE(i, nullptr);
      if (i) {
        for (const auto& it : i->GetInconsistenciasKVT()->Itens())
          r.Achados.push_back(std::to_string(wVez) + "|" + std::to_string(static_cast<int>(it.FTipo)) + "|" + it.FMensagem);
      }
      teste::ConfereLivrosSped(prCon);
      r.Retratos.push_back(RetratoSemMomento(prCon));
    }
    EXPECT_EQ(TXMLX_LeituraAntecipada::EmCurso(), 0);
    return r;
  }

  // An importer of the company for March 2024 over prArquivos, reading ahead, with a frame of its own.
  TXMLImportNFe* Importador(const std::vector<std::string>& prArquivos, TfrStatusProcesso*& prStatus) {
    auto* i = new TXMLImportNFe(FDono.get());
    i->SetEmpresa(TCenarioLivros::cEmpresa);
    i->FEditDataIni->SetData(EncodeDate(2024, 3, 1));
    i->FEditDataFin->SetData(EncodeDate(2024, 3, 31));
    i->SetModelo(tdNFe);
    std::vector<TArquivoXMLImportacao> l;
    for (const auto& a : prArquivos) l.push_back({a, 0, nullptr});
    i->SetListaArquivos(l);
    prStatus = TfrStatusProcesso::createStatusProcess(FDono.get());
    i->SetProgressBar(prStatus);
    return i;
  }

  // The numbers of the entries the run holds for the review.
  static std::vector<int> Entradas(TXMLImportNFe* i) {
    std::vector<int> r;
    for (i->LancamentoEntradaDAO->First(); !i->LancamentoEntradaDAO->Eof(); i->LancamentoEntradaDAO->Next())
      r.push_back(i->LancamentoEntradaDAO->FN("BDNUMDOCINI").AsInteger());
    return r;
  }
};

}  // namespace LeituraAntecipadaNFeTest_
}  // namespace escrita

using namespace escrita;
using namespace escrita::LeituraAntecipadaNFeTest_;

TEST_F(LeituraAntecipadaNFe, ReadingAheadStoresAndFindsWhatOneFileAtATimeDoes) {
  const std::vector<std::string> l = Mistura();
  setenv("ESCRITA_XML_LEITURA_ANTECIPADA", "0", 1);
  const TResultado wUmAUm = Executa(l, Con());
  unsetenv("ESCRITA_XML_LEITURA_ANTECIPADA");
  FFachadas.clear();
  TResultado wAntecipada;
  {
    teste::TBancoTeste wOutro;
    const auto wCenario = PreparaBanco(wOutro.Conexao());
    wAntecipada = Executa(l, wOutro.Conexao());
    FFachadas.clear();
  }
  TConexaoBanco::DefineAtual(&Con());
  // The run found what it should: the removed file, the cut one at its line, the homologation note.
  const std::string wAchados = ::testing::PrintToString(wUmAUm.Achados);
  EXPECT_NE(wAchados.find("n4.xml: arquivo não encontrado"), std::string::npos) << wAchados;
  EXPECT_NE(wAchados.find("n5.xml: não pode ser importado pois está num formato fora do padrão! Erro: Arquivo XML inválido: " +
                          l[4] + " (linha 1)"),
            std::string::npos)
      << wAchados;
  EXPECT_NE(wAchados.find("n6.xml é de homologação"), std::string::npos) << wAchados;
  ASSERT_EQ(wUmAUm.Retratos.size(), 2u);
  ASSERT_EQ(wAntecipada.Retratos.size(), 2u);
  const auto wSaidas = wUmAUm.Retratos[0].find("OKA_EMP_TMOVSAI");
  ASSERT_NE(wSaidas, wUmAUm.Retratos[0].end());
  EXPECT_EQ(wSaidas->second.size(), 4u);  // 701, 702 cancelled, 706, 707
  // Both ways: the same rows after each run, the same findings in the same order.
  for (size_t v = 0; v < 2; ++v) {
    EXPECT_EQ(teste::DiferencasRetrato(wUmAUm.Retratos[v], wAntecipada.Retratos[v]), "") << v;
    for (const auto& [t, wLinhas] : wUmAUm.Retratos[v]) {
      const auto a = wAntecipada.Retratos[v].find(t);
      if (a != wAntecipada.Retratos[v].end()) {
        EXPECT_EQ(wLinhas, a->second) << t;
      }
    }
  }
  EXPECT_EQ(wUmAUm.Achados, wAntecipada.Achados);
}

TEST_F(LeituraAntecipadaNFe, ACancelAfterTheFirstNoteStoresNothingOfTheFilesAfter) {
  std::vector<std::string> l;
  for (int n = 1; n <= 6; ++n) l.push_back(EscreveArquivos({Nota(710 + n, true)}).front());
  TfrStatusProcesso* wStatus = nullptr;
  auto* i = Importador(l, wStatus);
  TCancelaNoPrimeiro wSaida;
  wSaida.FStatus = wStatus;
  TfrStatusProcesso::SetSaidaPadrao(&wSaida);
  i->IniciaProcesso();
  TfrStatusProcesso::SetSaidaPadrao(nullptr);
  EXPECT_TRUE(wStatus->getCancel());
  EXPECT_EQ(Entradas(i), (std::vector<int>{711}));
  EXPECT_EQ(TXMLX_LeituraAntecipada::EmCurso(), 0);
  teste::ConfereLivrosSped(Con());
}

TEST_F(LeituraAntecipadaNFe, AFailureInTheNotesProcessingStillJoinsTheReading) {
  std::vector<std::string> l;
  for (int n = 1; n <= 6; ++n) l.push_back(EscreveArquivos({Nota(720 + n, true)}).front());
  TDAOFactory::SetFalhaSimuladaPost([](TDAOFactory& d) {
    if (UpperCase(d.GetTableNamePhysicist()) != "OKA_EMP_TMOVENT") return;
    const TField* n = d.FindField("BDNUMDOCINI");
    if (n && !n->IsNull() && n->AsInteger() == 722) throw std::runtime_error("falha simulada");
  });
  TfrStatusProcesso* wStatus = nullptr;
  auto* i = Importador(l, wStatus);
  EXPECT_THROW(i->IniciaProcesso(), std::runtime_error);
  TDAOFactory::SetFalhaSimuladaPost(nullptr);
  EXPECT_EQ(TXMLX_LeituraAntecipada::EmCurso(), 0);
  // Nothing of the files after the one that failed.
  const std::vector<int> e = Entradas(i);
  ASSERT_FALSE(e.empty());
  EXPECT_EQ(e.front(), 721);
  EXPECT_LE(e.back(), 722);
}
