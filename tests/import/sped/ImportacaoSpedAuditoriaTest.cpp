// SPED import: behaviours of a pass checked through whole runs where the other tests only reach them
// in part — a file holding nothing but natures of operation is an empty import (the message, no review,
// nothing stored), while one participant more opens the review; the exits' product lines are made in
// the exits' packets and session each pass; the note discount of documents with C170 lines is the
// file's once (entries: their lines', one per nature; exits: their header's), exits between or not.
#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>
#include "ExecucaoSpedTeste.h"
#include "core/uTERCEIROMGR.h"
#include "entries/items/uOKA_EMP_TMOVPROPADRAO.h"
#include "entries/headers/uLancamentoSaidaDB.h"
#include "import/sped/uImportacaoSpedMGR.h"
#include "import/writers/uImportacaoMovProPadrao.h"
#include "platform/kvt/Dialogos.h"
#include "platform/kvt/PackagesUtil.h"
#include "platform/kvt/dao/Conexao.h"
#include "platform/rtl/SysUtils.h"
#include "support/BancoTeste.h"
#include "support/ChaveAcessoTeste.h"

using namespace escrita;

namespace ImportacaoSpedAuditoriaTest_ {

std::string AberturaAuditoria(const std::string& prCNPJ) {
  return "|0000|017|0|01032024|31032024|EMPRESA TESTE|" + prCNPJ + "||SP|123|3550308||A|1|";
}

// A file of block 0 with natures of operation only, or with one participant besides.
std::vector<std::string> ArquivoNaturezas(const std::string& prCNPJ, bool prComParticipante) {
  std::vector<std::string> l = {AberturaAuditoria(prCNPJ), "|0001|0|", "|0400|5102|VENDA DE MERCADORIA|",
                                "|0400|1102|COMPRA PARA COMERCIALIZACAO|"};
  if (prComParticipante) l.push_back("|0150|F7|FORNECEDOR AUDITORIA|1058|44555666000424||222|3550308||RUA B|2||CENTRO|");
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

// ---- The note discount of entries with product lines ---------------------------------------------------

// A C100 line: side, issuer, number, access key, document total, discount and goods total.
std::string C100Auditoria(const std::string& prOper, const std::string& prEmit, const std::string& prNum,
                          const std::string& prChave, const std::string& prTotal, const std::string& prDesconto,
                          const std::string& prMerc) {
  return teste::LinhaSpedTeste({"C100", prOper, prEmit, "F1", "55", "00", "1", prNum, prChave, "05032024", "05032024",
                                prTotal, "0", prDesconto, "0", prMerc, "0", "0", "0", "0", "0", "0", "0", "0", "0", "0",
                                "0", "0", "0"});
}

// A C170 line: item number, item code, value, discount and CFOP (ICMS 18 % over the value).
std::string C170Auditoria(const std::string& prNum, const std::string& prItem, const std::string& prValor,
                          const std::string& prDesconto, const std::string& prCFOP) {
  std::vector<std::string> f(38);
  f[0] = "C170";
  f[1] = prNum;
  f[2] = prItem;
  f[3] = "ITEM";
  f[4] = "1";
  f[5] = "UN";
  f[6] = prValor;
  f[7] = prDesconto;
  f[8] = "0";
  f[9] = "000";
  f[10] = prCFOP;
  f[12] = prValor;
  f[13] = "18,00";
  f[14] = "0";
  return teste::LinhaSpedTeste(f);
}

std::string C190Auditoria(const std::string& prCFOP, const std::string& prValor) {
  return teste::LinhaSpedTeste({"C190", "000", prCFOP, "18,00", prValor, prValor, "0", "0", "0", "0", "0", ""});
}

std::string ChaveAuditoria(int prNumero) {
  std::string n = std::to_string(prNumero);
  return teste::ComDigitoChave("3524031234567800019555001" + std::string(9 - n.size(), '0') + n + "100000000");
}

// Two entries with C170 lines and discounts, the first over two natures; with prSaidas two exits with
// a discount come between them, so that the second entry's key (the second of the entries) equals
// the last exit's.
std::vector<std::string> ArquivoDescontos(const std::string& prCNPJ, bool prSaidas) {
  const int k = prSaidas ? 100 : 0;
  std::vector<std::string> l = {AberturaAuditoria(prCNPJ),
                                "|0001|0|",
                                "|0150|F1|FORNECEDOR CADASTRADO|1058|11222333000181||111|3550308||RUA A|1||CENTRO|",
                                "|0190|UN|UNIDADE|",
                                "|0200|P1|PRODUTO UM|||UN|00|22030000|||||",
                                "|0200|P2|PRODUTO DOIS|||UN|00|22030000|||||",
                                "|0990|6|",
                                "|C001|0|",
                                C100Auditoria("0", "1", "80", ChaveAuditoria(80 + k), "95,00", "5,00", "100,00"),
                                C170Auditoria("1", "P1", "60,00", "2,00", "1102"),
                                C170Auditoria("2", "P2", "40,00", "3,00", "1403"),
                                C190Auditoria("1102", "58,00"),
                                C190Auditoria("1403", "37,00")};
  if (prSaidas) {
    for (int n : {90, 91}) {
      l.push_back(C100Auditoria("1", "0", std::to_string(n), ChaveAuditoria(n + k), "49,00", "1,00", "50,00"));
      l.push_back(C170Auditoria("1", "P1", "50,00", "1,00", "5102"));
      l.push_back(C190Auditoria("5102", "49,00"));
    }
  }
  l.push_back(C100Auditoria("0", "1", "81", ChaveAuditoria(81 + k), "66,00", "4,00", "70,00"));
  l.push_back(C170Auditoria("1", "P2", "70,00", "4,00", "1102"));
  l.push_back(C190Auditoria("1102", "66,00"));
  l.push_back("|C990|" + std::to_string(l.size() - 6) + "|");
  l.push_back("|9999|" + std::to_string(l.size() + 1) + "|");
  return l;
}

class ImportacaoSpedAuditoriaDescontos : public teste::TExecucaoSpedTeste {
protected:
  ImportacaoSpedAuditoriaDescontos() : TExecucaoSpedTeste("sped-auditoria-descontos") {}

  void SetUp() override {
    teste::EmpresasSpedTeste(Con(), true);
    teste::FornecedorSpedTeste(Con());
    teste::NaturezasSpedTeste(Con(), {1102000, 1403000, 5102000});
  }

  // An attended run as its host runs it: the keys checked first, the review confirmed without a screen.
  void Executa(int prEmpresa, const std::string& prArquivo) {
    auto w = teste::ImportadorSpedTeste(FDono.get(), prEmpresa, EncodeDate(2024, 3, 1), EncodeDate(2024, 3, 31),
                                        prArquivo, FCaixas);
    teste::ExecutaSpedAssistida(*w);
  }

  // Entries of a company: number, note discount, and the discounts of its item lines.
  std::vector<std::string> Entradas(int prEmp) {
    return Linhas("SELECT CAST(H.BDNUMDOCINI AS INTEGER), CAST(H.BDDESCONTONOTA AS NUMERIC(18,2)), (SELECT "
                  "CAST(SUM(I.BDDESCONTO) AS NUMERIC(18,2)) FROM OKA_EMP_TMOVENTITENS I WHERE I.BDCODEMP = H.BDCODEMP AND "
                  "I.BDCHAVE = H.BDCHAVE) FROM OKA_EMP_TMOVENT H WHERE H.BDCODEMP = " +
                  std::to_string(prEmp) + " ORDER BY 1");
  }
  // Exits of a company: number and note discount.
  std::vector<std::string> Saidas(int prEmp) {
    return Linhas("SELECT CAST(BDNUMDOCINI AS INTEGER), CAST(BDDESCONTONOTA AS NUMERIC(18,2)) FROM OKA_EMP_TMOVSAI "
                  "WHERE BDCODEMP = " + std::to_string(prEmp) + " ORDER BY 1");
  }
};

TEST_F(ImportacaoSpedAuditoriaDescontos, NotesKeepTheirDiscountOnceWhetherOrNotExitsComeBetweenTheEntries) {
  // The file without exits gives the rows every other file must give its entries.
  Executa(1, Grava(ArquivoDescontos("12345678000195", false)));
  const std::vector<std::string> wEsperadas = Entradas(1);
  ASSERT_EQ(wEsperadas.size(), 2u);
  // The note's discount is the sum of its item lines', one per nature (2,00 and 3,00; 4,00).
  EXPECT_EQ(wEsperadas, (std::vector<std::string>{"80|5|5", "81|4|4"}));
  // Another company (notes of keys of its own), exits between the entries: the same entries, both
  // exits; then the same file again stores nothing twice.
  const std::string wComSaidas = Grava(ArquivoDescontos("98765432000198", true));
  for (int wVez = 1; wVez <= 2; ++wVez) {
    Executa(4, wComSaidas);
    EXPECT_EQ(Entradas(4), wEsperadas) << wVez;
    // An exit keeps its header's discount.
    EXPECT_EQ(Saidas(4), (std::vector<std::string>{"90|1", "91|1"})) << wVez;
    ConfereLivros();
  }
  // Company 1's rows are its own.
  EXPECT_EQ(Entradas(1), wEsperadas);
  EXPECT_TRUE(Saidas(1).empty());
  EXPECT_TRUE(FRetidas.empty());
}

}  // namespace ImportacaoSpedAuditoriaTest_
