// SPED import: behaviours of a pass checked through whole runs where the other tests only reach them
// in part — a file holding nothing but natures of operation is an empty import (the message, no review,
// nothing stored), while one participant more opens the review; the exits' product lines are made in
// the exits' packets and session each pass.
#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>
#include "ExecucaoSpedTeste.h"
#include "entries/headers/uLancamentoSaidaDB.h"
#include "import/uImportacaoMovProPadrao.h"
#include "import/uImportacaoSpedMGR.h"
#include "platform/kvt/Dialogos.h"
#include "platform/kvt/PackagesUtil.h"
#include "platform/kvt/dao/Conexao.h"
#include "platform/rtl/SysUtils.h"
#include "support/BancoTeste.h"

using namespace escrita;

namespace ImportacaoSpedAuditoriaTest_ {

std::string AberturaAuditoria(const std::string& prCNPJ) {
  return "|0000|017|0|01032024|31032024|EMPRESA TESTE|" + prCNPJ + "||SP|123|3550308||A|1|";
}

// A file of block 0 with natures of operation only, or with one participant besides.
std::vector<std::string> ArquivoNaturezas(const std::string& prCNPJ, bool prComParticipante) {
  std::vector<std::string> l = {AberturaAuditoria(prCNPJ), "|0001|0|", "|0400|5102|VENDA DE MERCADORIA|",
                                "|0400|1102|COMPRA PARA COMERCIALIZACAO|"};
  if (prComParticipante) l.push_back("|0150|F7|FORNECEDOR AUDITORIA|1058|44555666000199||222|3550308||RUA B|2||CENTRO|");
  l.push_back("|0990|5|");
  l.push_back("|9999|6|");
  return l;
}

class ImportacaoSpedAuditoria : public ::testing::Test {
protected:
  teste::TBancoTeste FBanco;
  std::unique_ptr<TComponent> FDono = std::make_unique<TComponent>(nullptr);
  TRespondedorRoteiro FRoteiro;
  std::unique_ptr<TInstalaRespondedor> FInstala;
  teste::TArquivosSpedTeste FArquivos{"sped-auditoria"};
  std::vector<std::unique_ptr<TCheckBox_Padrao_KVT>> FCaixas;
  std::vector<TPedidoTela> FTelas;

  TConexaoBanco& Con() { return FBanco.Conexao(); }

  void SetUp() override {
    FInstala = std::make_unique<TInstalaRespondedor>(FRoteiro);
    teste::EmpresasSpedTeste(Con(), false);
    TPackagesUtil::RegistraTela(teste::cTelaRevisaoSped, [this](const TPedidoTela& p) { FTelas.push_back(p); });
  }
  void TearDown() override { TPackagesUtil::RemoveTela(teste::cTelaRevisaoSped); }

  std::unique_ptr<TImportacaoSpedMGR> Importador(int prEmpresa, const std::string& prArquivo = "") {
    return teste::ImportadorSpedTeste(FDono.get(), prEmpresa, EncodeDate(2024, 3, 1), EncodeDate(2024, 3, 31), prArquivo,
                                      FCaixas);
  }

  int Conta(const std::string& prSQL) { return Con().ValorSQL(prSQL).AsInteger(); }
};

TEST_F(ImportacaoSpedAuditoria, AFileOfNaturesOnlyIsAnEmptyImportAndOneParticipantMoreIsReviewed) {
  struct TCaso {
    const char* FNome;
    int FEmpresa;
    std::string FCNPJ;
    bool FComParticipante;
  };
  const std::vector<TCaso> wCasos = {
      {"naturezas", 1, "12345678000195", false},
      {"naturezas de novo", 1, "12345678000195", false},
      {"naturezas em outra empresa", 4, "98765432000198", false},
      {"com um participante", 1, "12345678000195", true},
      {"naturezas depois do participante", 4, "98765432000198", false},
  };
  const int wNaturezas = Conta("SELECT COUNT(*) FROM OKA_BASE_TNATOP");
  const int wParticipantes = Conta("SELECT COUNT(*) FROM TTERCEIRO");
  for (const TCaso& c : wCasos) {
    FTelas.clear();
    const size_t wDialogos = FRoteiro.Dialogos().size();
    auto w = Importador(c.FEmpresa, FArquivos.Grava(ArquivoNaturezas(c.FCNPJ, c.FComParticipante)));
    teste::ExecutaSpedAssistida(*w);
    std::vector<std::string> wMensagens;
    for (size_t i = wDialogos; i < FRoteiro.Dialogos().size(); ++i) wMensagens.push_back(FRoteiro.Dialogos()[i].FMensagem);
    if (c.FComParticipante) {
      // The participant is held for the review, which opens over the run's list.
      ASSERT_EQ(FTelas.size(), 1u) << c.FNome;
      EXPECT_EQ(teste::ContaTextosSpedTeste(wMensagens, "Não há dados a serem importados!"), 0) << c.FNome;
      EXPECT_EQ(w->FParticipanteDAO->RecordCount(), 1) << c.FNome;
    } else {
      // The natures read do not count: the run tells so once and opens no review.
      EXPECT_TRUE(FTelas.empty()) << c.FNome;
      EXPECT_EQ(teste::ContaTextosSpedTeste(wMensagens, "Não há dados a serem importados!"), 1) << c.FNome;
    }
    // Nothing reaches the registries before a confirmation.
    EXPECT_EQ(Conta("SELECT COUNT(*) FROM OKA_BASE_TNATOP"), wNaturezas) << c.FNome;
    EXPECT_EQ(Conta("SELECT COUNT(*) FROM TTERCEIRO"), wParticipantes) << c.FNome;
    w.reset();
    teste::ConfereLivrosSped(Con());
  }
}

TEST_F(ImportacaoSpedAuditoria, ExitProductLinesAreMadeInTheExitsPacketsAndSessionEachPass) {
  for (int wEmpresa : {1, 4}) {
    auto w = Importador(wEmpresa);
    for (int wPassagem = 1; wPassagem <= 2; ++wPassagem) {
      w->CriaDAONodos();
      ASSERT_NE(w->FImportacaoMovProSai, nullptr);
      TDAOFactory* p = w->FImportacaoMovProSai->GetDAOMovProd();
      ASSERT_NE(p, nullptr);
      EXPECT_TRUE(p->GetHugeFileForTpIntegracao()) << wEmpresa << "/" << wPassagem;
      EXPECT_EQ(p->GetPacketRecords(), 5000) << wEmpresa << "/" << wPassagem;
      EXPECT_EQ(p->GetSessaoImp(), w->FLancamentoSaidaDAO->GetSessaoImp()) << wEmpresa << "/" << wPassagem;
      EXPECT_EQ(w->FLancamentoSaidaDAO->GetPacketRecords(), 5000);
    }
  }
}

}  // namespace ImportacaoSpedAuditoriaTest_
