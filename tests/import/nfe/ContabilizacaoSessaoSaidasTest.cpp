// The postings of exits staged in their import session, on copies of the template database with the
// scenario kit's company and plan: the exit saved on the screen, and the same exit imported from an
// NF-e file as "escrita importar nfe" runs it (the unattended review confirming) and from an EFD
// file by the SPED importer (the review confirming without a screen), post the same accounts,
// values and transactions; the session's check builds the pre-accounting the commit posts and holds
// the exits of a locked company's days, in a session of two companies too. Each import runs twice,
// and for another company of the same plan; a company without a plan gets its exit stored, no
// posting and no finding. Ledger and orphan checks after every run, no staged row left.

#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "entries/headers/uLancamentoSaidaDB.h"
#include "entries/items/uLancamentoItemSaidaDB.h"
#include "import/framework/uImportacaoPadraoYK.h"
#include "import/framework/uUtilImportacao_Padrao_YK_Treeview.h"
#include "import/nfe/FachadaNFeTeste.h"
#include "import/nfe/NotasDevolucaoTeste.h"
#include "import/nfe/uXMLImportNFe.h"
#include "import/sped/ExecucaoSpedTeste.h"
#include "platform/kvt/Ambiente.h"
#include "platform/kvt/PackagesUtil.h"
#include "platform/kvt/dao/Conexao.h"
#include "support/BancoTeste.h"
#include "support/CenarioLivros.h"
#include "support/ConferenciaLivros.h"
#include "support/OrfaosDocumentos.h"

namespace escrita {
namespace ContabilizacaoSessaoSaidasTest_ {

using teste::TCenarioLivros;

constexpr int cEmpCS = TCenarioLivros::cEmpresa;
constexpr int cOutraCS = TCenarioLivros::cEmpresaDestino;
const char* const cCNPJEmpCS = teste::cCNPJCenarioNFe;
const char* const cCNPJOutraCS = teste::cCNPJDestinoCenarioNFe;
const char* const cClienteCS = "44555666000262";

// A sale of prEmit to the customer on 2024-03-05, paid on sight, of two products of CFOP prCFOP
// (1000.00 and 500.00) without taxes.
std::string NotaVendaCS(const std::string& prEmit, int prNumero, const std::string& prCFOP = "5102") {
  const std::string k = teste::ChaveM220(prEmit, prNumero);
  auto parte = [&](const char* tag, const char* end, const std::string& doc) {
    return std::string("<") + tag + "><CNPJ>" + doc + "</CNPJ><xNome>Parte " + doc + "</xNome><" + end +
           "><xLgr>Rua A</xLgr><nro>1</nro><xBairro>Centro</xBairro><cMun>3550308</cMun><xMun>São Paulo</xMun>"
           "<UF>SP</UF><CEP>01001000</CEP><cPais>1058</cPais></" + end + "><IE>123</IE></" + tag + ">";
  };
  std::string wDet;
  int i = 0;
  for (const char* v : {"1000.00", "500.00"}) {
    ++i;  // before the expression: the operands of + are not sequenced
    wDet += "<det nItem=\"" + std::to_string(i) + "\"><prod><cProd>P" + std::to_string(i) + "</cProd><xProd>Produto " +
            std::to_string(i) + "</xProd><NCM>22021000</NCM><CFOP>" + prCFOP +
            "</CFOP><uCom>UN</uCom><qCom>1</qCom><vProd>" + v + "</vProd></prod><imposto><ICMS><ICMS00><orig>0</orig><CST>00</CST><vBC>0.00</vBC><pICMS>0.00</pICMS>"
            "<vICMS>0.00</vICMS></ICMS00></ICMS></imposto></det>";
  }
  return "<?xml version=\"1.0\" encoding=\"UTF-8\"?><nfeProc xmlns=\"http://www.portalfiscal.inf.br/nfe\"><NFe>"
         "<infNFe Id=\"NFe" + k + "\" versao=\"4.00\"><ide><cUF>35</cUF><natOp>Venda</natOp><indPag>0</indPag>"
         "<mod>55</mod><serie>1</serie><nNF>" + std::to_string(prNumero) + "</nNF>"
         "<dhEmi>2024-03-05T10:00:00-03:00</dhEmi><tpNF>1</tpNF><idDest>1</idDest><finNFe>1</finNFe>"
         "<indFinal>0</indFinal></ide>" + parte("emit", "enderEmit", prEmit) + parte("dest", "enderDest", cClienteCS) +
         wDet + "<total><ICMSTot><vNF>1500.00</vNF></ICMSTot></total><transp><modFrete>9</modFrete></transp>"
         "</infNFe></NFe><protNFe><infProt><chNFe>" + k + "</chNFe><dhRecbto>2024-03-05T11:00:00-03:00</dhRecbto>"
         "<cStat>100</cStat></infProt></protNFe></nfeProc>";
}

// The same sale as an EFD file of March 2024 of the company of prCNPJ: one C100 exit paid on sight,
// with the note's access key, and its C190 of CFOP 5102 without ICMS.
std::vector<std::string> ArquivoVendaCS(const std::string& prCNPJ, int prNumero) {
  const std::string n = std::to_string(prNumero);
  return {"|0000|017|0|01032024|31032024|EMPRESA|" + prCNPJ + "||SP|123|3550308||A|1|",
          "|0001|0|",
          "|0150|C1|CLIENTE|1058|" + std::string(cClienteCS) + "||123|3550308||RUA A|1||CENTRO|",
          "|0990|3|",
          "|C001|0|",
          "|C100|1|0|C1|55|00|1|" + n + "|" + teste::ChaveM220(prCNPJ, prNumero) +
              "|05032024|05032024|1500,00|0|0,00|0,00|1500,00|9|0,00|0,00|0,00|0,00|0,00|0,00|0,00|0,00|0,00|0,00|0,00|"
              "0,00|",
          "|C190|000|5102|0,00|1500,00|0,00|0,00|0,00|0,00|0,00|0,00||",
          "|C990|4|",
          "|9999|10|"};
}

class ContabilizacaoSessaoSaidas : public teste::TCenarioNFeTeste {
protected:
  teste::TArquivosSpedTeste FArquivosSped{"contab-sessao-saidas"};
  std::vector<std::unique_ptr<TCheckBox_Padrao_KVT>> FCaixas;

  int64_t Inteiro(const std::string& s) { return Con().ValorSQL(s).AsInt64Def(); }

  // An exit of one line of prDia March 2024 staged on the exits' managers of a session, as the
  // review finds it.
  static void EncenaSaida(TLancamentoSaidaMGR& S, TLancamentoItemSaidaMGR& I, int prEmp, int prChave, int prDia) {
    S.Append();
    S.SetCODEMP(prEmp);
    S.SetCHAVE(prChave);
    S.FieldByName("BDNUMDOCINI").SetAsString(std::to_string(prChave));
    S.FieldByName("BDDATAEMISSAO").SetAsDateTime(EncodeDate(2024, 3, prDia));
    S.FieldByName("BDCONDPGTO").SetAsInteger(0);
    S.Post();
    I.Append();
    I.FieldByName("BDCODEMP").SetAsInteger(prEmp);
    I.FieldByName("BDCHAVE").SetAsInteger(prChave);
    I.FieldByName("BDORDEM").SetAsInteger(1);
    I.FieldByName("BDCODNAT").SetAsInteger(TCenarioLivros::cNaturezaSaida);
    I.FieldByName("BDVLRCONTAB").SetAsCurrency(Currency::Parse("250"));
    I.Post();
  }

  // "escrita importar nfe" over one file: the facade, unattended, its review confirming.
  void ImportaNFe(int prEmp, const std::string& prTexto) {
    TImportacaoPadraoYK& f = TCenarioNFeTeste::ImportaNFe(prEmp, {prTexto});
    if (auto* i = dynamic_cast<TXMLImportNFe*>(f.GetImportadorCriado()))
      for (const auto& m : i->GetInconsistenciasKVT()->Itens()) Mensagens.push_back(m.FMensagem);
  }

  // An attended SPED run of March 2024 with every option on, the review confirming without a screen.
  void ImportaSped(int prEmp, const std::vector<std::string>& prLinhas) {
    std::vector<std::string> wRetidas;
    teste::TRevisaoSpedSemTela wRevisao(&wRetidas);
    auto w = teste::ImportadorSpedTeste(FDono.get(), prEmp, EncodeDate(2024, 3, 1), EncodeDate(2024, 3, 31),
                                        FArquivosSped.Grava(prLinhas), FCaixas);
    teste::ExecutaSpedAssistida(*w);
    for (const auto& m : teste::MensagensSpedTeste(*w)) Mensagens.push_back(m);
    for (const auto& l : wRetidas) Mensagens.push_back("retida: " + l);
  }

  std::vector<std::string> Mensagens;
  // The run told nothing but, when given, that the document of its file is stored already (a file
  // imported again: the key check of the run keeps the stored exit).
  void SoAvisouSeJaGuardada(bool prJaGuardada, int prQuantos = 1) {
    int wJa = 0;
    for (const auto& m : Mensagens)
      if (prJaGuardada && (m.find("já se encontra na base") != std::string::npos ||
                           m.find("já lançada na empresa (saídas)") != std::string::npos))
        ++wJa;
      else ADD_FAILURE() << m;
    if (prJaGuardada) { EXPECT_EQ(wJa, prQuantos); }
  }

  // The postings of company prEmp's books, as the kit reads them.
  std::vector<std::string> LancamentosDe(int prEmp) {
    std::vector<std::string> w;
    for (const auto& l : FCenario->Lancamentos())
      if (l.rfind(std::to_string(prEmp) + " ", 0) == 0) w.push_back(l);
    return w;
  }
  int TransacoesDe(int prEmp) {
    return static_cast<int>(Inteiro("select count(*) from (select distinct BDTRANSACAO from QNAB_EMPRESAS_TLAN where "
                                    "BDCODEMP = " + std::to_string(prEmp) + ")"));
  }
  // Company prEmp's stored exits: number, items (nature:value) and the postings linked to each.
  std::vector<std::string> Saidas(int prEmp) {
    std::vector<std::string> w;
    const std::string E = std::to_string(prEmp);
    for (const auto& h : Con().ConsultaSQL("select BDCHAVE, trim(BDNUMDOCINI) from OKA_EMP_TMOVSAI where BDCODEMP = " +
                                           E + " order by 2")) {
      std::string s = h[1].AsString() + ":";
      for (const auto& i : Con().ConsultaSQL("select BDCODNAT, BDVLRCONTAB from OKA_EMP_TMOVSAIITENS where BDCODEMP = " +
                                             E + " and BDCHAVE = " + h[0].AsString() + " order by BDORDEM"))
        s += " " + i[0].AsString() + "=" + i[1].AsCurrency().ToFixed(2, '.');
      s += " vínculos " + std::to_string(Inteiro("select count(*) from TOL_OKA_EMP_TMOVSAI where BDCODEMP = " + E +
                                                  " and BDCHAVESAI = " + h[0].AsString()));
      w.push_back(s);
    }
    return w;
  }

  // After every run: books agree, links have owners, no orphan, nothing left in the session tables.
  void Confere() {
    EXPECT_TRUE(teste::LivrosConferem(Con()));
    EXPECT_TRUE(teste::VinculosTemDono(Con()));
    const auto o = teste::OrfaosDocumentos(Con());
    EXPECT_TRUE(o.empty()) << teste::DescreveOrfaos(o);
    for (const char* t : {"TMP_OKA_EMP_TMOVSAI_TEMP", "TMP_OKA_EMP_TMOVSAIITENS_TEMP", "TMP_TLANC_CONTABILIZACAO_TEMP",
                          "OKA_INCON_TMOVSAI"})
      EXPECT_EQ(Inteiro(std::string("select count(*) from ") + t), 0) << t;
  }
};

// The same lines in another company's books.
std::vector<std::string> NosLivrosDeCS(int prEmp, std::vector<std::string> prLinhas) {
  for (std::string& l : prLinhas) l = std::to_string(prEmp) + l.substr(l.find(' '));
  return prLinhas;
}

}  // namespace ContabilizacaoSessaoSaidasTest_
}  // namespace escrita

using namespace escrita;
using namespace escrita::ContabilizacaoSessaoSaidasTest_;

// Imported from its NF-e and from the EFD file, twice each and for the other company: the postings
// of the exit saved on the screen (one posting of the sale, debit customers, credit revenue), one
// transaction, one link; the other company's books untouched by the first company's runs.
TEST_F(ContabilizacaoSessaoSaidas, AnImportedExitPostsAsTheExitSavedOnTheScreenByEveryImport) {
  // Exit 300, typed on the screen.
  teste::TDocumentoCenario d;
  d.Saida = true;
  d.Chave = 25;
  d.Numero = "300";
  d.Data = EncodeDate(2024, 3, 5);
  d.Itens.push_back({1, TCenarioLivros::cNaturezaSaida, "1500", 0, {}});
  FCenario->Grava(d);
  for (const auto& m : FCenario->Mensagens()) ADD_FAILURE() << m;
  struct {
    std::vector<std::string> Lancamentos;
    int Transacoes = 0;
  } wTela{LancamentosDe(cEmpCS), TransacoesDe(cEmpCS)};
  ASSERT_EQ(wTela.Lancamentos,
            (std::vector<std::string>{"7 " + std::to_string(TCenarioLivros::cContaDebitoSaida) + " " +
                                      std::to_string(TCenarioLivros::cContaCreditoSaida) + " 1500.00"}));
  ASSERT_EQ(wTela.Transacoes, 1);
  Confere();
  const struct {
    const char* Caminho;
    bool Sped;
  } cCaminhos[] = {{"NF-e", false}, {"SPED", true}};
  int wNumero = 300;
  for (const auto& k : cCaminhos) {
    SCOPED_TRACE(k.Caminho);
    const int n = ++wNumero;
    for (int wVez = 1; wVez <= 2; ++wVez) {
      SCOPED_TRACE("run " + std::to_string(wVez));
      Mensagens.clear();
      const auto wOutraAntes = LancamentosDe(cOutraCS);
      if (k.Sped) ImportaSped(cEmpCS, ArquivoVendaCS(cCNPJEmpCS, n));
      else ImportaNFe(cEmpCS, NotaVendaCS(cCNPJEmpCS, n));
      SoAvisouSeJaGuardada(wVez == 2);
      // Every exit of the company so far posted as the screen's.
      std::vector<std::string> wEsperado;
      for (int i = 300; i <= n; ++i)
        wEsperado.insert(wEsperado.end(), wTela.Lancamentos.begin(), wTela.Lancamentos.end());
      std::sort(wEsperado.begin(), wEsperado.end());
      EXPECT_EQ(LancamentosDe(cEmpCS), wEsperado);
      EXPECT_EQ(TransacoesDe(cEmpCS), (n - 299) * wTela.Transacoes);
      const auto s = Saidas(cEmpCS);
      ASSERT_EQ(s.size(), static_cast<size_t>(n - 299));
      EXPECT_EQ(s.back(), std::to_string(n) + ": " + std::to_string(TCenarioLivros::cNaturezaSaida) +
                              "=1500.00 vínculos " + std::to_string(wTela.Lancamentos.size()));
      EXPECT_EQ(LancamentosDe(cOutraCS), wOutraAntes);
      Confere();
    }
    // The other company of the same plan: the same postings in its own books.
    Mensagens.clear();
    const auto wPrimeiraAntes = LancamentosDe(cEmpCS);
    if (k.Sped) ImportaSped(cOutraCS, ArquivoVendaCS(cCNPJOutraCS, n));
    else ImportaNFe(cOutraCS, NotaVendaCS(cCNPJOutraCS, n));
    for (const auto& m : Mensagens) ADD_FAILURE() << m;
    std::vector<std::string> wEsperado;
    for (int i = 301; i <= n; ++i) {
      const auto l = NosLivrosDeCS(cOutraCS, wTela.Lancamentos);
      wEsperado.insert(wEsperado.end(), l.begin(), l.end());
    }
    std::sort(wEsperado.begin(), wEsperado.end());
    EXPECT_EQ(LancamentosDe(cOutraCS), wEsperado);
    EXPECT_EQ(LancamentosDe(cEmpCS), wPrimeiraAntes);
    Confere();
  }
}

// A company without an on-line plan: its imported exit is stored with its item, posts nothing and
// leaves no finding, by either import, twice; the company with the plan still posts its own.
TEST_F(ContabilizacaoSessaoSaidas, AnExitOfACompanyWithoutAPlanIsStoredWithoutPostingsOrFindings) {
  SQL("UPDATE OKA_EMP_TPARLANCAMENTOS SET BDCODPLANOONLINE = NULL WHERE BDCODEMP = " + std::to_string(cOutraCS));
  const std::string wItem = std::to_string(TCenarioLivros::cNaturezaSaida) + "=1500.00 vínculos 0";
  for (int wVez = 1; wVez <= 2; ++wVez) {
    SCOPED_TRACE("run " + std::to_string(wVez));
    Mensagens.clear();
    ImportaNFe(cOutraCS, NotaVendaCS(cCNPJOutraCS, 401));
    ImportaSped(cOutraCS, ArquivoVendaCS(cCNPJOutraCS, 402));
    SoAvisouSeJaGuardada(wVez == 2, 2);
    EXPECT_EQ(Saidas(cOutraCS), (std::vector<std::string>{"401: " + wItem, "402: " + wItem}));
    EXPECT_TRUE(LancamentosDe(cOutraCS).empty());
    Confere();
  }
  ImportaNFe(cEmpCS, NotaVendaCS(cCNPJEmpCS, 403));
  EXPECT_EQ(LancamentosDe(cEmpCS).size(), 1u);
  EXPECT_TRUE(LancamentosDe(cOutraCS).empty());
  Confere();
}

// A nature the plan has no accounts for: the exit is stored whole (its item and both product lines)
// without a posting, the missing accounts told by the run; no finding is left behind to keep the
// exit's staged rows back. Twice, and the sale of a nature with accounts still posts.
TEST_F(ContabilizacaoSessaoSaidas, AnExitOfANatureWithoutAccountsIsStoredWholeAndTellsTheMissingAccounts) {
  SQL("UPDATE OR INSERT INTO OKA_BASE_TNATOP (BDCODNAT, BDCLASSIFICACAO, BDCONTABILIZA) VALUES (5405000, '5.405', "
      "'TRUE')");
  for (int wVez = 1; wVez <= 2; ++wVez) {
    SCOPED_TRACE("run " + std::to_string(wVez));
    Mensagens.clear();
    ImportaNFe(cEmpCS, NotaVendaCS(cCNPJEmpCS, 501, "5405"));
    int wContas = 0, wJa = 0;
    for (const auto& m : Mensagens)
      if (m.find("conta não encontrada") != std::string::npos && m.find("5.405-000") != std::string::npos) ++wContas;
      else if (m.find("já lançada na empresa (saídas)") != std::string::npos) ++wJa;
      else ADD_FAILURE() << m;
    // The second run finds the note stored, says so and stages nothing.
    EXPECT_EQ(wContas, wVez == 1 ? 1 : 0);
    EXPECT_EQ(wJa, wVez == 1 ? 0 : 1);
    EXPECT_EQ(Saidas(cEmpCS), std::vector<std::string>{"501: 5405000=1500.00 vínculos 0"});
    EXPECT_EQ(Inteiro("select count(*) from OKA_EMP_TMOVPROSAI where BDCODEMP = " + std::to_string(cEmpCS)), 2);
    EXPECT_TRUE(LancamentosDe(cEmpCS).empty());
    Confere();
  }
  Mensagens.clear();
  ImportaNFe(cEmpCS, NotaVendaCS(cCNPJEmpCS, 502));
  SoAvisouSeJaGuardada(false);
  EXPECT_EQ(LancamentosDe(cEmpCS).size(), 1u);
  Confere();
}

// The check on a session staged through the exits' managers: run twice it builds the exit's
// pre-accounting once; a session holding exits of two companies gets none and says why, the rows
// already built kept; the session written posts what was built.
TEST_F(ContabilizacaoSessaoSaidas, TheSessionCheckBuildsThePreAccountingOnceAndRefusesTwoCompanies) {
  auto* S = TLancamentoSaidaMGR::CreateMgr(FDono.get(), false, true, true);
  auto* I = TLancamentoItemSaidaMGR::CreateMgr(S, false, true, true);
  S->AddAggregateDAO(I);
  auto Encena = [&](int prEmp, int prChave) { EncenaSaida(*S, *I, prEmp, prChave, 5); };
  const std::string wPre = "select count(*) from TMP_TLANC_CONTABILIZACAO_TEMP where BDSESSAO = " +
                           std::to_string(S->GetSessaoImp());
  // Still in memory when checked: the check writes the packet first.
  Encena(cEmpCS, 601);
  for (int wVez = 1; wVez <= 2; ++wVez) {
    TInconsistencias_KVT wLista(nullptr);
    S->ExecutaProcessoInconsistencia(&wLista);
    EXPECT_EQ(wLista.Count(), 0) << wVez;
    EXPECT_EQ(Inteiro(wPre), 1) << wVez;
  }
  Encena(cOutraCS, 602);
  TInconsistencias_KVT wLista(nullptr);
  S->ExecutaProcessoInconsistencia(&wLista);
  ASSERT_EQ(wLista.Count(), 1);
  EXPECT_EQ(wLista.Items(0).FMensagem,
            "Lançamentos de saída de mais de uma empresa na mesma importação: contabilização não gerada.");
  EXPECT_EQ(Inteiro(wPre), 1);
  ASSERT_TRUE(S->GravaTemporarioNaBase()) << S->GetErroGravacao();
  EXPECT_EQ(LancamentosDe(cEmpCS), (std::vector<std::string>{"7 " + std::to_string(TCenarioLivros::cContaDebitoSaida) +
                                                              " " + std::to_string(TCenarioLivros::cContaCreditoSaida) +
                                                              " 250.00"}));
  EXPECT_TRUE(LancamentosDe(cOutraCS).empty());
  EXPECT_EQ(Saidas(cOutraCS), std::vector<std::string>{"602: 5102000=250.00 vínculos 0"});
  Confere();
}

// A session of exits of two companies, a lock of 1 to 10 March on one of them (the session's first
// company, then its second): the review holds and tells only that company's exit of a locked day,
// by its staged key; the other company's exit of the same day and the locked company's exit of
// another day go on. The lock lifted, the next review of the same session frees the exit; locked
// again, the commit stores every exit but that one.
TEST_F(ContabilizacaoSessaoSaidas, TheReviewHoldsOnlyTheLockedCompanysExitOfASessionOfTwoCompanies) {
  int wCodigoBloqueio = 0;
  for (const int wBloqueada : {cEmpCS, cOutraCS}) {
    SCOPED_TRACE("locked company " + std::to_string(wBloqueada));
    const int wBase = wBloqueada == cEmpCS ? 700 : 800;
    auto* S = TLancamentoSaidaMGR::CreateMgr(FDono.get(), false, true, true);
    auto* I = TLancamentoItemSaidaMGR::CreateMgr(S, false, true, true);
    S->AddAggregateDAO(I);
    auto Encena = [&](int prEmp, int prChave, int prDia) { EncenaSaida(*S, *I, prEmp, prChave, prDia); };
    Encena(cEmpCS, wBase + 1, 5);
    Encena(cOutraCS, wBase + 2, 5);
    Encena(cEmpCS, wBase + 3, 20);
    Encena(cOutraCS, wBase + 4, 20);
    const int wRetida = wBloqueada == cEmpCS ? wBase + 1 : wBase + 2;
    auto wBloqueia = [&] {
      SQL("INSERT INTO TBLOQUEIO_LANCAMENTO (BDCODIGO, BDCODEMP, BDSISTEMA, BDDATAINI, BDDATAFIM) VALUES (" +
          std::to_string(++wCodigoBloqueio) + ", " + std::to_string(wBloqueada) + ", 3, '2024-03-01', '2024-03-10')");
    };
    // The lock findings of a review, and the staged exits it marked held.
    auto wRevisa = [&] {
      TInconsistencias_KVT wLista(nullptr);
      S->ExecutaProcessoInconsistencia(&wLista);
      std::set<std::string> w;
      for (const auto& i : wLista.Itens())
        if (i.FMensagem.find("não tem permissão para gerar ou excluir nesse período") != std::string::npos)
          w.insert(i.FMensagem.substr(0, i.FMensagem.find(':')));
      const std::string wMarcadas = "select BDCODEMP, BDCHAVE from TMP_OKA_EMP_TMOVSAI_TEMP where BDSESSAO = " +
                                    std::to_string(S->GetSessaoImp()) + " and BDINCONSISTENTE = 1";
      for (const auto& l : Con().ConsultaSQL(wMarcadas))
        w.insert("held " + l[0].AsString() + "/" + l[1].AsString());
      return w;
    };
    const std::set<std::string> wRetencao{"Lançamentos de saída - chave '" + std::to_string(wRetida) + "'",
                                          "held " + std::to_string(wBloqueada) + "/" + std::to_string(wRetida)};
    wBloqueia();
    EXPECT_EQ(wRevisa(), wRetencao);
    SQL("DELETE FROM TBLOQUEIO_LANCAMENTO");
    EXPECT_EQ(wRevisa(), std::set<std::string>{});
    wBloqueia();
    EXPECT_EQ(wRevisa(), wRetencao);
    ASSERT_TRUE(S->GravaTemporarioNaBase()) << S->GetErroGravacao();
    SQL("DELETE FROM TBLOQUEIO_LANCAMENTO");
    // The numbers of the case's exits stored for a company.
    auto wGuardadas = [&](int prEmp) {
      std::vector<std::string> w;
      for (const std::string& s : Saidas(prEmp))
        if (std::stoi(s.substr(0, s.find(':'))) / 100 * 100 == wBase) w.push_back(s.substr(0, s.find(':')));
      return w;
    };
    const std::vector<std::string> wTodas7{std::to_string(wBase + 1), std::to_string(wBase + 3)},
        wTodas9{std::to_string(wBase + 2), std::to_string(wBase + 4)};
    const std::vector<std::string> wSo7{std::to_string(wBase + 3)}, wSo9{std::to_string(wBase + 4)};
    EXPECT_EQ(wGuardadas(cEmpCS), wBloqueada == cEmpCS ? wSo7 : wTodas7);
    EXPECT_EQ(wGuardadas(cOutraCS), wBloqueada == cOutraCS ? wSo9 : wTodas9);
    Confere();
  }
}

// The review without a screen keys each company of a session of two companies by that company's own
// staged exits: company 7's new exits and company 9's new exit take the next keys of their own
// company's server, in the order they were staged, and company 9's exit imported again, staged under
// another key than its stored one, replaces the stored exit under its key; then a session of company
// 9 alone with new exits and an edit staged under the key the first new one takes, run after run.
TEST_F(ContabilizacaoSessaoSaidas, TheReviewKeysEachCompanyOfASessionByItsOwnNewExitsAndEdits) {
  auto wProxima = [](int prEmp) { return TLancamentoSaidaMGR::GetChaveLancamento(prEmp, 0, 1); };
  struct TEncenada {
    int Emp;
    int Chave;
    std::string Numero;
    int Edita;  // the stored exit it replaces (0: a new one)
  };
  // One session of the exits, confirmed by the review; the messages it told.
  auto wImporta = [&](const std::vector<TEncenada>& prSaidas) {
    auto* wSessao = new TComponent(FDono.get());
    auto* S = TLancamentoSaidaMGR::CreateMgr(wSessao, false, true, true);
    auto* I = TLancamentoItemSaidaMGR::CreateMgr(S, false, true, true);
    S->AddAggregateDAO(I);
    S->SetDescricaoTreeViewImportacao(nodo::cSaidas);
    for (const TEncenada& e : prSaidas) {
      S->Append();
      S->SetCODEMP(e.Emp);
      S->SetCHAVE(e.Chave);
      S->FieldByName("BDNUMDOCINI").SetAsString(e.Numero);
      S->FieldByName("BDDATAEMISSAO").SetAsDateTime(EncodeDate(2024, 3, 5));
      S->FieldByName("BDCONDPGTO").SetAsInteger(0);
      if (e.Edita) S->FieldByName("BDEDITCHAVE").SetAsInteger(e.Edita);
      S->Post();
      I->Append();
      I->FieldByName("BDCODEMP").SetAsInteger(e.Emp);
      I->FieldByName("BDCHAVE").SetAsInteger(e.Chave);
      I->FieldByName("BDORDEM").SetAsInteger(1);
      I->FieldByName("BDCODNAT").SetAsInteger(TCenarioLivros::cNaturezaSaida);
      I->FieldByName("BDVLRCONTAB").SetAsCurrency(Currency::Parse(e.Numero));
      I->Post();
    }
    auto* wRevisao = new TUtilImportacao_Padrao_YK_Treeview(wSessao);
    wRevisao->SetListaDAO({S});
    wRevisao->SetSemTela(true);
    try {
      wRevisao->ExecutaImportacao();
    } catch (const std::exception& e) {
      ADD_FAILURE() << e.what();
    }
    for (const auto& l : wRevisao->GetLinhasRetidas()) ADD_FAILURE() << l;
  };
  // Company prEmp's stored exits: key, number and item value.
  auto wGuardadas = [&](int prEmp) {
    std::string w;
    for (const auto& l : Con().ConsultaSQL("select S.BDCHAVE, trim(S.BDNUMDOCINI), cast(I.BDVLRCONTAB as integer) from "
                                           "OKA_EMP_TMOVSAI S join OKA_EMP_TMOVSAIITENS I on (I.BDCODEMP = S.BDCODEMP "
                                           "and I.BDCHAVE = S.BDCHAVE) where S.BDCODEMP = " + std::to_string(prEmp) +
                                           " order by S.BDCHAVE"))
      w += (w.empty() ? "" : " ") + l[0].AsString() + ":" + l[1].AsString() + "/" + l[2].AsString();
    return w;
  };
  // The server hands out one sequence of keys: c + 1, c + 2, ... from here, in the order the review
  // asks (the session's companies by code).
  const int c = wProxima(cEmpCS);
  auto K = [c](int prMais, const char* prNumero) {
    return std::to_string(c + prMais) + ":" + prNumero + "/" + prNumero;
  };
  // Company 9's first exit, stored under the next key.
  wImporta({{cOutraCS, 5001, "11", 0}});
  ASSERT_EQ(wGuardadas(cOutraCS), K(1, "11"));
  // The session of both companies: company 9's exit again (staged under another key), a new one of
  // company 9 between two new ones of company 7, staged under keys of no order of their own.
  wImporta({{cEmpCS, 5012, "21", 0}, {cOutraCS, 5010, "12", 0}, {cOutraCS, 5011, "11", c + 1}, {cEmpCS, 5003, "22", 0}});
  EXPECT_EQ(wGuardadas(cEmpCS), K(2, "22") + " " + K(3, "21"));
  EXPECT_EQ(wGuardadas(cOutraCS), K(1, "11") + " " + K(4, "12"));
  Confere();
  // Company 9 alone, twice: two new exits staged under consecutive keys and an edit staged under the
  // key the first of them is to take (another key than its stored exit's).
  std::string wDe9 = K(1, "11") + " " + K(4, "12");
  const char* const cNovas[2][2] = {{"30", "40"}, {"31", "41"}};
  for (int wVez = 0; wVez < 2; ++wVez) {
    SCOPED_TRACE("company 9 alone " + std::to_string(wVez + 1));
    const int b = 6000 + wVez * 10;
    wImporta({{cOutraCS, b + 3, cNovas[wVez][0], 0}, {cOutraCS, c + 5 + wVez * 2, "12", c + 4},
              {cOutraCS, b + 2, cNovas[wVez][1], 0}});
    wDe9 += " " + K(5 + wVez * 2, cNovas[wVez][1]) + " " + K(6 + wVez * 2, cNovas[wVez][0]);
    EXPECT_EQ(wGuardadas(cOutraCS), wDe9);
    EXPECT_EQ(wGuardadas(cEmpCS), K(2, "22") + " " + K(3, "21"));
    Confere();
  }
  EXPECT_EQ(wProxima(cOutraCS), c + 9);
}
