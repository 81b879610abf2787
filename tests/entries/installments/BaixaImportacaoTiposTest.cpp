// Settlement postings of import sessions by kind: a checked row stages its withheld taxes, its
// nature side and its bank side (found by the account the row names), and a missing account is a
// warning that leaves the row's postings out.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "entries/installments/uMovParPgtoDBMGR.h"
#include "platform/kvt/Inconsistencias_KVT.h"
#include "platform/kvt/dao/Conexao.h"
#include "platform/rtl/DateTime.h"
#include "support/BancoTeste.h"

using namespace escrita;

namespace baixa_importacao_tipos_test {

// Company 1 with plan 7 (chart 3) in March 2026, PIS and COFINS withheld on a cash basis: natures
// 1102 (debits 2100) and 5102 (credits 3100), withholdings of entries (credit provisions 2201, 2202)
// and of exits (debit provisions 1201, 1202); the bank account 1100 ("1.1.01", alias BANCO)
// configured for payments (key 60, credit) and receipts (key 61, debit); a discount received on
// payments (key 62, both accounts).
void Base_BIT(TConexaoBanco& c) {
  auto Conf = [&](int k, const char* f, int dp, int cp, int dg, int cg, const char* cl) {
    c.ExecSQL("INSERT INTO TCONF_CONTAS_ONLINE (BDCHAVE, BDCODPLANOONLINE, BDFORMULA, BDATIVA, BDCONTADEBPROV, "
              "BDCONTACREDPROV, BDCONTADEBPGTO, BDCONTACREDPGTO, BDCLASSIFICACAO) VALUES (" +
              std::to_string(k) + ", 7, '" + f + "', 'TRUE', " + std::to_string(dp) + ", " + std::to_string(cp) +
              ", " + std::to_string(dg) + ", " + std::to_string(cg) + ", " + (cl ? "'" + std::string(cl) + "'" : "NULL") +
              ")");
  };
  for (const char* s : {
           "INSERT INTO TEMPRESAS (BDCODEMP, BDNOMEMP) VALUES (1, 'Empresa 1')",
           "INSERT INTO TEMPRESAS_REF (BDCODEMP, BDREFEMP) VALUES (1, 202603)",
           "INSERT INTO OKA_EMP_TPARLANCAMENTOS (BDCODEMP, BDREFERENCIA, BDCODPLANOONLINE) VALUES (1, 202603, 7)",
           "INSERT INTO TPLANO_CONF_ONLINE (BDCODPLANOONLINE, BDCODPLAPADRAO, BDCODHIST, BDTIPOINTRETPCC) "
           "VALUES (7, 3, 4, 1)",
           "INSERT INTO PLANOS_TPLA (BDCODPLAPADRAO, BDCODTPLA, BDNOMTPLA, BDCLASSIFICACAO, BDAPELIDO) "
           "VALUES (3, 1100, 'Banco', '1.1.01', 'BANCO')",
       })
    c.ExecSQL(s);
  Conf(1, "NATPLAN(1102)", 0, 0, 2100, 0, nullptr);
  Conf(2, "NATPLAN(5102)", 0, 0, 0, 3100, nullptr);
  Conf(3, "ENTRETPIS", 0, 2201, 0, 0, nullptr);
  Conf(4, "ENTRETCOFINS", 0, 2202, 0, 0, nullptr);
  Conf(5, "SAIRETPIS", 1201, 0, 0, 0, nullptr);
  Conf(6, "SAIRETCOFINS", 1202, 0, 0, 0, nullptr);
  Conf(60, "BANCOPAG", 0, 0, 0, 1100, "01.001.000000001.000000001");
  Conf(61, "BANCOREC", 0, 0, 1100, 0, "01.001.000000002.000000001");
  Conf(62, "DESCONTO", 0, 0, 1100, 3400, "01.001.000000001.000000002.000000003");
  Conf(7, "DEMDOCPOPAQUIOPE(3)", 0, 0, 2300, 0, nullptr);
  Conf(8, "DEMDOCPOPRECOPE(3)", 0, 0, 0, 3300, nullptr);
}

struct TLinha_BIT {
  const char* Apelido;
  int TipoConta;
  int CodTipoBaixa = 1;
  int Nat = 1102;
  const char *Pis = "0", *Cofins = "0";
  int TipLan = -1;  // services: 1 received, 0 issued
  int IndOper = -1;  // other documents: 0 acquisition, else revenue (document type 3)
};

// Checks one import row of prMgr: "D account value" / "C account value" of the postings staged.
std::vector<std::string> Verifica_BIT(TMovParPgtoMGR* prMgr, TInconsistencias_KVT& prLista, const TLinha_BIT& l) {
  prMgr->GetInicioProcessoInconsistencia(&prLista);
  prMgr->SetTipoConta(l.TipoConta);
  prMgr->Append();
  prMgr->SetCODEMP(1);
  prMgr->SetCHAVE(10);
  prMgr->SetORDEMPAR(1);
  prMgr->SetCODPGTOPAR(1);
  prMgr->SetVALORPGTOPAR(Currency::Parse("100"));
  prMgr->SetDATAPGTOPAR(EncodeDate(2026, 3, 10));
  prMgr->SetCODTIPOBAIXA(l.CodTipoBaixa);
  prMgr->SetCODNAT(l.Nat);
  prMgr->SetCODPLANOONLINE(7);
  prMgr->SetVALORRETPIS(Currency::Parse(l.Pis));
  prMgr->SetVALORRETCOFINS(Currency::Parse(l.Cofins));
  prMgr->FieldByName("BDAPELIDOCONTA").SetAsString(l.Apelido);
  prMgr->FieldByName("BDNUMDOCINI").SetAsString("123");
  if (l.TipLan >= 0) prMgr->FieldByName("BDTIPLAN").SetAsInteger(l.TipLan);
  if (l.IndOper >= 0) {
    prMgr->FieldByName("BDIND_OPER").SetAsInteger(l.IndOper);
    prMgr->FieldByName("BDCODTIPODOC").SetAsInteger(3);
  }
  prMgr->Post();
  prMgr->GetInconsistenciaRegistroDAO(&prLista);
  std::vector<std::string> w;
  TDAOFactory* d = prMgr->GetDAOOnline(0);
  if (!d) return w;
  for (d->First(); !d->Eof(); d->Next()) {
    const bool wDeb = !d->FN("BDDEBITO").IsNull();
    w.push_back(std::string(wDeb ? "D " : "C ") + d->FN(wDeb ? "BDDEBITO" : "BDCREDITO").AsString() + " " +
                d->FN("BDVALOR").AsCurrency().ToFixed(2, '.'));
  }
  return w;
}

std::vector<std::string> Mensagens_BIT(TInconsistencias_KVT& prLista) {
  std::vector<std::string> r;
  for (const auto& i : prLista.Itens()) r.push_back(i.FMensagem);
  return r;
}

}  // namespace baixa_importacao_tipos_test

using namespace baixa_importacao_tipos_test;

TEST(BaixaImportacaoTipos, IncomingPaymentWithWithheldTaxes) {
  // Withheld 10.00 and 5.00 on 100.00 paid: their credits, the nature debited 115.00, the bank
  // credited 100.00; the account may be named by classification or by alias.
  for (const auto& [wApelido, wTipo] : {std::pair<const char*, int>{"1.1.01", 0}, {"BANCO", 1}}) {
    SCOPED_TRACE(wApelido);
    teste::TBancoTeste wBanco;
    auto& c = wBanco.Conexao();
    Base_BIT(c);
    TComponent wDono(nullptr);
    TInconsistencias_KVT wLista(nullptr);
    auto* B = TMovParPgtoEntMGR::CreateMgr(&wDono, true, false, true);
    TLinha_BIT l{wApelido, wTipo};
    l.Pis = "10";
    l.Cofins = "5";
    EXPECT_EQ(Verifica_BIT(B, wLista, l),
              (std::vector<std::string>{"C 2201 10.00", "C 2202 5.00", "D 2100 115.00", "C 1100 100.00"}));
    EXPECT_TRUE(Mensagens_BIT(wLista).empty()) << Mensagens_BIT(wLista)[0];
    // One transaction for the settlement; the row takes the bank's configuration.
    TDAOFactory* d = B->GetDAOOnline(0);
    for (d->First(); !d->Eof(); d->Next()) EXPECT_EQ(d->FN("BDTRANSACAO").AsInteger(), 1);
    EXPECT_EQ(B->FieldByName("BDCHAVECONFONLINE").AsInteger(), 60);
    EXPECT_EQ(B->GetDAOOnline(1)->RecordCount(), 4);
  }
}

TEST(BaixaImportacaoTipos, OutgoingReceiptAndIncomingDiscount) {
  teste::TBancoTeste wBanco;
  auto& c = wBanco.Conexao();
  Base_BIT(c);
  TComponent wDono(nullptr);
  TInconsistencias_KVT wLista(nullptr);
  // Receivable: withholdings debited, the nature credited with the gross, the bank debited.
  auto* S = TMovParPgtoSaiMGR::CreateMgr(&wDono, true, false, true);
  TLinha_BIT s{"BANCO", 1, 1, 5102, "10", "5"};
  EXPECT_EQ(Verifica_BIT(S, wLista, s),
            (std::vector<std::string>{"D 1201 10.00", "D 1202 5.00", "C 3100 115.00", "D 1100 100.00"}));
  EXPECT_TRUE(Mensagens_BIT(wLista).empty());
  EXPECT_EQ(S->FieldByName("BDCHAVECONFONLINE").AsInteger(), 61);
  // An incoming discount: the account's configuration holds both sides, swapped.
  TInconsistencias_KVT wLista2(nullptr);
  auto* E = TMovParPgtoEntMGR::CreateMgr(&wDono, true, false, true);
  EXPECT_EQ(Verifica_BIT(E, wLista2, {"1.1.01", 0, 2}), (std::vector<std::string>{"D 3400 100.00", "C 1100 100.00"}));
}

TEST(BaixaImportacaoTipos, MissingAccountsAreReportedAndNothingIsStaged) {
  struct TCaso_BIT {
    const char* Apelido;
    int Nat;
    std::vector<std::string> Mensagens;
  };
  const std::string p = "Pagamento de entrada documento - 123, parcela - '1', pagamento - '1'";
  const std::vector<TCaso_BIT> wCasos = {
      {"9.9.99", 1102,
       {p + ": conta crédito \"9.9.99\" não configurada no plano de contabilização, em Geral/baixas/pagamentos."}},
      {"1.1.01", 1202000,
       {p + ": natureza 1.202-000 não configurada no plano de contabilização, em Geral/baixas/pagamentos."}},
  };
  for (const auto& k : wCasos) {
    SCOPED_TRACE(k.Apelido);
    teste::TBancoTeste wBanco;
    auto& c = wBanco.Conexao();
    Base_BIT(c);
    TComponent wDono(nullptr);
    TInconsistencias_KVT wLista(nullptr);
    auto* B = TMovParPgtoEntMGR::CreateMgr(&wDono, true, false, true);
    TLinha_BIT l{k.Apelido, 0, 1, k.Nat, "10", "5"};
    // Not even the withheld taxes: what is staged for a row balances.
    EXPECT_TRUE(Verifica_BIT(B, wLista, l).empty());
    EXPECT_EQ(Mensagens_BIT(wLista), k.Mensagens);
  }
}

TEST(BaixaImportacaoTipos, ServicesByDirectionAndMunicipalImport) {
  teste::TBancoTeste wBanco;
  auto& c = wBanco.Conexao();
  Base_BIT(c);
  struct TCaso_BIT {
    const char* Nome;
    TLinha_BIT Linha;
    bool Municipal;
    std::vector<std::string> Lancamentos;
  };
  const std::vector<TCaso_BIT> wCasos = {
      {"recebido", {"BANCO", 1, 1, 1102, "0", "0", 1}, false, {"D 2100 100.00", "C 1100 100.00"}},
      {"emitido", {"BANCO", 1, 1, 5102, "0", "0", 0}, false, {"C 3100 100.00", "D 1100 100.00"}},
      // No alias: the bank of the plan's payment and receipt configurations.
      {"municipal recebido", {"", 0, 1, 1102, "0", "0", 1}, true, {"D 2100 100.00", "C 1100 100.00"}},
      {"municipal emitido", {"", 0, 1, 5102, "0", "0", 0}, true, {"C 3100 100.00", "D 1100 100.00"}},
  };
  for (const auto& k : wCasos) {
    SCOPED_TRACE(k.Nome);
    TComponent wDono(nullptr);
    TInconsistencias_KVT wLista(nullptr);
    auto* V = TMovParPgtoSerMGR::CreateMgr(&wDono, true, false, true);
    V->SetIsImportacaoServMun(k.Municipal);
    V->SetIgnoraApelido(k.Municipal);
    EXPECT_EQ(Verifica_BIT(V, wLista, k.Linha), k.Lancamentos);
    EXPECT_TRUE(Mensagens_BIT(wLista).empty()) << Mensagens_BIT(wLista)[0];
  }
}

TEST(BaixaImportacaoTipos, OtherDocumentsByOperation) {
  teste::TBancoTeste wBanco;
  auto& c = wBanco.Conexao();
  Base_BIT(c);
  // The file's operation: 0 an acquisition (paid), any other a revenue (received); the nature is
  // the document type's.
  for (const auto& [wIndOper, wEsperados] :
       {std::pair<int, std::vector<std::string>>{0, {"D 2300 100.00", "C 1100 100.00"}},
        {1, {"C 3300 100.00", "D 1100 100.00"}}}) {
    SCOPED_TRACE(wIndOper);
    TComponent wDono(nullptr);
    TInconsistencias_KVT wLista(nullptr);
    auto* D = TMovParPgtoDemDocMGR::CreateMgr(&wDono, true, false, true);
    TLinha_BIT l{"BANCO", 1, 1, 0};
    l.IndOper = wIndOper;
    EXPECT_EQ(Verifica_BIT(D, wLista, l), wEsperados);
    EXPECT_TRUE(Mensagens_BIT(wLista).empty()) << Mensagens_BIT(wLista)[0];
  }
  // A document type that is not accounted stages nothing.
  TComponent wDono(nullptr);
  TInconsistencias_KVT wLista(nullptr);
  auto* D = TMovParPgtoDemDocMGR::CreateMgr(&wDono, true, false, true);
  D->SetNAOCONTABILIZA(true);
  TLinha_BIT l{"BANCO", 1, 1, 0};
  l.IndOper = 0;
  EXPECT_TRUE(Verifica_BIT(D, wLista, l).empty());
}
