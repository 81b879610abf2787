// Settlement postings of import sessions, by kind: the nature and bank (or cash) accounts of an
// imported settlement row, the messages when one is missing and the postings staged for it.

#include <string>

#include "entries/installments/uMovParPgtoDBMGR.h"
#include "platform/kvt/Inconsistencias_KVT.h"
#include "platform/kvt/dao/Conexao.h"
#include "platform/kvt/dao/TextoSQL.h"
#include "platform/rtl/DateTime.h"
#include "platform/rtl/StrUtils.h"

namespace escrita {

namespace movparpgto_importacao_tipos {

// A missing column and a null one both give 0, which the steps below read as "not informed".
int InteiroIT(TDAOFactory& prDAO, const char* prCampo) {
  TField* f = prDAO.FindField(prCampo);
  return (f && !f->IsNull()) ? f->AsInteger() : 0;
}
std::string TextoIT(TDAOFactory& prDAO, const char* prCampo) {
  TField* f = prDAO.FindField(prCampo);
  return (f && !f->IsNull()) ? f->AsString() : std::string();
}
int InteiroVarIT(const Variant& v) { return v.IsNull() ? 0 : static_cast<int>(v.AsInt64Def()); }
// Year and month as one number: 15 March 2024 gives 202403, the form that BDREFINI and BDREFFIM
// are compared in.
int ReferenciaIT(TDateTime prData) {
  int a, m, d;
  DecodeDate(prData, a, m, d);
  return a * 100 + m;
}

// A nature code as the messages write it: first digit, ".", digits 2 to 4, "-", digits 5 to 7.
std::string NaturezaIT(int prNatureza) {
  // 1102001 becomes "1.102-001" and the shorter 1102 becomes "1.102-". The length tests are needed
  // because substr raises an exception when it starts beyond the end of the text.
  const std::string n = std::to_string(prNatureza);
  return n.substr(0, 1) + "." + (n.size() > 1 ? n.substr(1, 3) : std::string()) + "-" +
         (n.size() > 4 ? n.substr(4, 3) : std::string());
}

// The sides change places when both are filled. A list with a single account is left alone, as a
// swap would move that account to the other side.
void TrocaLadosIT(TConf_Online_Lista& l) {
  if (l.wDebitoPgto > 0 && l.wCreditoPgto > 0) std::swap(l.wDebitoPgto, l.wCreditoPgto);
}

}  // namespace movparpgto_importacao_tipos

namespace mpit = movparpgto_importacao_tipos;

// Finds the configuration of a bank or cash account in two steps: the alias gives an account of
// the plan's chart, and that account then selects the configuration row that has it on the
// requested payment side. Each failed step returns an empty list, whose zero accounts the caller
// reports as not configured.
TConf_Online_Lista TMovParPgtoMGR::getConfiguracaoPesquisaConta(TDC prLado, TDateTime prData,
                                                                const std::string& prApelido, int prTipoConta,
                                                                bool prPagamentos) {
  TConf_Online_Lista w;
  const std::string a = Trim(prApelido);
  if (a.empty()) return w;
  const int wPlano = getCodigoPlanoOnlinePelaDataPgto(EmpresaBaixa(), prData);
  if (wPlano <= 0) return w;
  const int wChart = GetCODPLAPADRAO(wPlano);
  TTextoSQL c("select first 1 BDCODTPLA from PLANOS_TPLA where BDCODPLAPADRAO = ");
  c << wChart << " and ";
  // Type 1 compares the alias of the account. The other types compare its classification or its
  // code, the code cast to text so that an alias with letters can be compared with it.
  if (prTipoConta == 1) {
    c << "upper(BDAPELIDO) = ";
    c.Literal(AnsiUpperCase(a));
  } else {
    c << "(BDCLASSIFICACAO = ";
    c.Literal(a);
    c << " or cast(BDCODTPLA as varchar(20)) = ";
    c.Literal(a);
    c << ")";
  }
  const auto r = Conexao().ConsultaSQL(c.Texto());
  // An alias unknown in the chart ends the search here, before a configuration is read with
  // account 0.
  if (r.empty()) return w;
  const int wConta = mpit::InteiroVarIT(r[0][0]);
  const bool wDebito = prLado == TDC::D || prLado == TDC::D_PAG;
  const int wRef = mpit::ReferenciaIT(prData);
  TTextoSQL k("BDCODPLANOONLINE = ");
  k << wPlano;
  if (wDebito)
    k << " and BDCONTADEBPGTO = ";
  else
    k << " and BDCONTACREDPGTO = ";
  k << wConta << " and BDCLASSIFICACAO starting with ";
  // The prefix keeps the search inside the payments or the receipts part of the plan, since the
  // same bank account can stand in both.
  k.Literal(prPagamentos ? std::string("01.001.000000001.") : std::string("01.001.000000002."));
  // A null BDATIVA counts as active and a null limit as open. Several rows can match the account;
  // the order by classification and key settles which of them is taken.
  k << " and coalesce(upper(BDATIVA), 'TRUE') <> 'FALSE' and (BDREFINI is null or BDREFINI <= " << wRef
    << ") and (BDREFFIM is null or BDREFFIM >= " << wRef << ") order by BDCLASSIFICACAO, BDCHAVE";
  const auto l = Conexao().ConsultaSQL(
      "select first 1 BDCHAVE, BDCONTADEBPROV, BDCONTACREDPROV, BDCONTAPARTD, BDCONTAPARTC, BDCONTADEBPGTO, "
      "BDCONTACREDPGTO, BDFORMULA, BDHISTORICOPGTO, BDCOMPHISTPGTO, BDCONTAPARTPGTOD, BDCONTAPARTPGTOC, "
      "BDCLASSIFICACAO from TCONF_CONTAS_ONLINE where " + k.Texto());
  if (l.empty()) return w;
  const auto& x = l[0];
  w.wChave = mpit::InteiroVarIT(x[0]);
  // The row's own key also serves as configuration key, which GetInsertsOnlineImportacao stores in
  // BDCHAVECONFONLINE. LeConfiguracao fills the same member from BDCHAVEVINC instead.
  w.wChaveConfig = w.wChave;
  w.wDebitoProv = mpit::InteiroVarIT(x[1]);
  w.wCreditoProv = mpit::InteiroVarIT(x[2]);
  w.wContaPartD = mpit::InteiroVarIT(x[3]);
  w.wContaPartC = mpit::InteiroVarIT(x[4]);
  w.wDebitoPgto = mpit::InteiroVarIT(x[5]);
  w.wCreditoPgto = mpit::InteiroVarIT(x[6]);
  w.wFormula = x[7].IsNull() ? std::string() : x[7].AsString();
  w.wHistoricoPgto = mpit::InteiroVarIT(x[8]);
  w.wCompHistPgto = x[9].IsNull() ? std::string() : x[9].AsString();
  w.wContaPartPgtoD = mpit::InteiroVarIT(x[10]);
  w.wContaPartPgtoC = mpit::InteiroVarIT(x[11]);
  w.wClassifBusca = x[12].IsNull() ? std::string() : x[12].AsString();
  w.wPlanoOnline = wPlano;
  w.wPlanoContas = wChart;
  TTextoSQL h("select BDCODHIST from TPLANO_CONF_ONLINE where BDCODPLANOONLINE = ");
  h << wPlano;
  w.wPlanoHist = mpit::InteiroVarIT(Conexao().ValorSQL(h.Texto()));
  return w;
}

// Returns the account of municipal-service settlements, one for services received and one for
// services issued, each kept in its own member after the first read.
const std::string& TMovParPgtoSerMGR::GetApelidoServMun(bool prRecebido, int prPlano, TDateTime prData) {
  std::string& wApelido = prRecebido ? FApelidoRec : FApelidoEmi;
  bool& wLido = prRecebido ? FApelidoRecLido : FApelidoEmiLido;
  // The flag is tested rather than the text, so an unsuccessful search is not repeated. Later
  // calls get the first result, whatever plan or date they bring.
  if (wLido) return wApelido;
  wLido = true;
  const int wRef = mpit::ReferenciaIT(prData);
  TTextoSQL w("select first 1 ");
  if (prRecebido)
    w << "BDCONTACREDPGTO";
  else
    w << "BDCONTADEBPGTO";
  w << " from TCONF_CONTAS_ONLINE where BDCODPLANOONLINE = " << prPlano << " and BDCLASSIFICACAO = ";
  w.Literal(prRecebido ? std::string("01.001.000000001.000000001") : std::string("01.001.000000002.000000001"));
  w << " and coalesce(upper(BDATIVA), 'TRUE') <> 'FALSE' and (BDREFINI is null or BDREFINI <= " << wRef
    << ") and (BDREFFIM is null or BDREFFIM >= " << wRef << ") order by BDCHAVE";
  const int wConta = mpit::InteiroVarIT(Conexao().ValorSQL(w.Texto()));
  // The account code becomes text because it is passed on as an alias of type 0, which
  // getConfiguracaoPesquisaConta compares with the code cast to text.
  if (wConta > 0) wApelido = std::to_string(wConta);
  return wApelido;
}

// Stages the postings of one imported settlement row. It sets the movement fields from the class
// and the row, looks up the nature list N and the bank list B, reports the missing accounts, and
// stages withheld taxes, nature side and bank side in that order. With either N's or B's needed
// account missing, neither the taxes nor the bank side are staged.
void TMovParPgtoMGR::GetInsertsOnlineImportacao() {
  using namespace movparpgto_importacao_tipos;
  const std::string c(ClassName());
  const bool wEnt = c == "TMovParPgtoEntMGR";
  const bool wSai = c == "TMovParPgtoSaiMGR";
  const bool wSer = c == "TMovParPgtoSerMGR";
  const bool wDemDoc = c == "TMovParPgtoDemDocMGR";
  if (!wEnt && !wSai && !wSer && !wDemDoc) return;
  // A row marked as not to be accounted returns before any field is changed or message given.
  if (wDemDoc && static_cast<TMovParPgtoDemDocMGR*>(this)->GetNAOCONTABILIZA()) return;
  const TDateTime wData = GetDATAPGTOPAR();
  const int wIndOper = InteiroIT(*this, "BDIND_OPER");
  // Payables: incoming, services received (bdTIPLAN 1), other-document acquisitions (BDIND_OPER 0).
  const bool wPagar = wEnt || (wSer && InteiroIT(*this, "BDTIPLAN") == 1) || (wDemDoc && wIndOper == 0);
  // The movement fields are set from the row itself, because GetIsEmissao, GetFormulasRetencao and
  // GetCompHistVinc read them and a session mixes rows of different movements.
  if (wEnt) {
    FTIPOMOVIMENTO_MGR = tmEntradas;
    FTIPOMOVIMENTOPAGAMENTO_MGR = tmpImportacaoBaixaParcela;
  } else if (wSer) {
    FTIPOMOVIMENTO_MGR = wPagar ? tmServicoRecebidos : tmServicoEmitidos;
    FTIPOMOVIMENTOPAGAMENTO_MGR = tmpImportacaoBaixaParcela;
  } else if (wSai) {
    FTIPOMOVIMENTO_MGR = tmSaidas;
    FTIPOMOVIMENTOPAGAMENTO_MGR = tmpBaixaParcela;
  } else {
    FTIPOMOVIMENTO_MGR = wPagar ? tmDemDocOpAqui : tmDemDocOpRec;
    static_cast<TMovParPgtoDemDocMGR*>(this)->SetIND_OPER(wIndOper);
    static_cast<TMovParPgtoDemDocMGR*>(this)->SetCODTIPODOC(InteiroIT(*this, "BDCODTIPODOC"));
  }
  FTIPOBAIXA_MGR = GetTipoBaixaParcela();

  // 1. Participant and document number.
  FCODTER_MGR = InteiroIT(*this, "BDCODTER");
  // The cheque number stands in when the row has no document number.
  const std::string wNumDoc = Trim(TextoIT(*this, "BDNUMDOCINI"));
  FNrDoc = Variant(wNumDoc.empty() ? TextoIT(*this, "BDNUMEROCHEQUE") : wNumDoc);
  // 2. Formula (payment or receipt) or classification (additional amounts).
  int wCodigo = InteiroIT(*this, "BDCODTIPOBAIXA");
  // A row without a settlement kind is taken as kind 1, the plain payment or receipt.
  if (wCodigo == 0) wCodigo = 1;
  const int wNat = InteiroIT(*this, "BDCODNAT");
  std::string wFormula, wClassif;
  if (wCodigo == 1) {
    // Kind 1 is looked up by formula. An other document of type 5 to be paid gives
    // DEMDOCPOPAQUIOPE(5), and nature 1102001 of the remaining classes gives NATPLAN(1102001).
    if (wDemDoc)
      wFormula = std::string(wPagar ? "DEMDOCPOPAQUIOPE" : "DEMDOCPOPRECOPE") + "(" +
                 std::to_string(InteiroIT(*this, "BDCODTIPODOC")) + ")";
    else
      wFormula = "NATPLAN(" + std::to_string(wNat) + ")";
  } else {
    // The additional kinds are looked up by classification: kind 2 of a payable gives
    // 01.001.000000001.000000002.000000003.
    wClassif = std::string(wPagar ? "01.001.000000001." : "01.001.000000002.") + GetSufixoClassificacao(wCodigo);
  }
  const bool wServMun = wSer && GetIsImportacaoServMun();
  // 3. History-complement values of the row; a municipal-service import only numbers the
  // installment in the values it holds.
  if (wServMun) {
    // The loop takes the pairs by reference, so the installment number is replaced inside
    // FArrayComp and the other tags keep their values.
    for (auto& [wTag, wValor] : FArrayComp)
      if (wTag == "*NRPARCELA") wValor = std::to_string(InteiroIT(*this, "BDORDEMPAR"));
  } else {
    FNUMDOCINI_MGR = TextoIT(*this, "BDNUMDOCINI");
    FESPECIE_MGR = TextoIT(*this, "BDESPECIE");
    FNOMETER_MGR = TextoIT(*this, "BDNOMETER");
    // The assignment replaces the whole list, so no tag of the previous row reaches this one's
    // complement.
    FArrayComp = {{"*NRPARCELA", std::to_string(InteiroIT(*this, "BDORDEMPAR"))},
                  {"*DUPLICATA", TextoIT(*this, "BDDUPLICATAPAR")},
                  {"*NRCHEQUE", TextoIT(*this, "BDNUMEROCHEQUE")},
                  {"*PROMISSORIA", TextoIT(*this, "BDPROMISSPAR")},
                  {"*RECIBO", TextoIT(*this, "BDRECIBOPAR")},
                  {"*OUTROS", TextoIT(*this, "BDOUTROSPAR")},
                  {"*NOMEPART", FNOMETER_MGR},
                  {"*NRDOC", FNUMDOCINI_MGR},
                  {"*ESPECIE", FESPECIE_MGR}};
  }
  // 4. Nature accounts.
  const TConf_Online_Lista N = getConfiguracao(wFormula, wData, wClassif);
  // 5. Bank or cash accounts of the row's alias.
  const std::string wApelido = FApelidoConta;
  const int wTipo = FTipoConta;
  // Looks up the row's alias on the given side, in the part of the plan that suits the row's
  // direction.
  auto B_ = [&](TDC prLado, int prTipoConta) {
    return getConfiguracaoPesquisaConta(prLado, wData, wApelido, prTipoConta, wPagar);
  };
  TConf_Online_Lista B;
  if (wPagar) {
    if (wEnt) {
      if (wCodigo == 2) {
        // Kind 2 finds its account on the debit side. The swap puts it on the credit side, the one
        // that the payable checks and the bank posting read.
        B = B_(TDC::D, wTipo);
        TrocaLadosIT(B);
      } else {
        B = B_(TDC::C, wTipo);
      }
    } else if (wSer) {
      // The following steps can each replace this result, and the last one to apply wins: first
      // the municipal-service account, then kind 2.
      B = B_(TDC::C, wTipo);
      if (wServMun)
        B = getConfiguracaoPesquisaConta(
            TDC::C, wData,
            static_cast<TMovParPgtoSerMGR*>(this)->GetApelidoServMun(true, InteiroIT(*this, "BDCODPLANOONLINE"), wData),
            0, true);
      if (wCodigo == 2 && B_(TDC::D, wTipo).wDebitoPgto > 0) {
        B = B_(TDC::D, 1);
        TrocaLadosIT(B);
      }
      // With no credit account found so far, the text is tried once more as an alias (type 1).
      if (B.wCreditoPgto == 0) B = B_(TDC::C, 1);
    } else {
      B = B_(TDC::C, wTipo);
      if (wCodigo == 2)
        TrocaLadosIT(B);
      else if (B.wDebitoPgto == 0)
        B = B_(TDC::C, 1);
    }
  } else {
    if (wSer) {
      // For services issued the municipal-service account comes last and so prevails over the
      // lookups by the row's alias.
      B = B_(TDC::D, wTipo);
      if (wCodigo == 2) B = B_(TDC::C, wTipo);
      if (wServMun)
        B = getConfiguracaoPesquisaConta(
            TDC::D, wData,
            static_cast<TMovParPgtoSerMGR*>(this)->GetApelidoServMun(false, InteiroIT(*this, "BDCODPLANOONLINE"), wData),
            0, false);
    } else {
      // Kind 2 is looked up on the credit side and the others on the debit side; a result without
      // a debit account is tried again by alias.
      const TDC wLado = wCodigo == 2 ? TDC::C : TDC::D;
      B = B_(wLado, wTipo);
      if (B.wDebitoPgto == 0) B = B_(wLado, 1);
    }
  }

  // 6. Messages, then the postings: withheld taxes, nature side, bank side.
  TListaPK wPK = GetObjListaPK();
  TInconsistencias_KVT* wLista = GetInconsistencias();
  const std::string wPrefixo = GetMsgIncons();
  const std::string wAspas = "\"" + Trim(wApelido) + "\"";
  const bool wAdicional = wCodigo == 2 || wCodigo == 5;
  // Kinds 2 and 5 with both accounts in B take the nature side from B instead of N.
  const bool wAmbos = B.wDebitoPgto > 0 && B.wCreditoPgto > 0;
  // The bank posting then shows the history of the nature; the complement text stays that of the
  // bank list.
  const auto wCopiaHistorico = [&](TConf_Online_Lista& b) {
    b.wPlanoHist = N.wPlanoHist;
    b.wHistoricoPgto = N.wHistoricoPgto;
  };
  // Withheld taxes on a cash basis, each on its provision account and added to VlrRetencao: only
  // with the settlement's own postings, so that what is staged for a row balances.
  const auto wRetencoes = [&]() {
    // The withholdings must be loaded before the cash-basis part, which reads them.
    SetDAORetencoesBaixa(wEnt ? "OKA_EMP_TMOVENTRET" : wSai ? "OKA_EMP_TMOVSAIRET" : wSer ? "OKA_EMP_TMOVSERRET"
                                                                                         : "OKA_EMP_TMOVDEMRET");
    TConf_Online_Lista wContasVazia;
    // The list in the last argument serves the main posting and the exchange variation, two steps
    // that ContabilizaPorRegimeDeCaixa leaves out in an import session.
    ContabilizaPorRegimeDeCaixa(wPagar ? TDC::D_PAG : TDC::C_PAG, wPagar ? TDC::C_PAG : TDC::D_PAG, false,
                                wAdicional ? (FContas ? *FContas : wContasVazia) : N);
  };
  const auto wChaveConfig = [&](const TConf_Online_Lista& b) {
    // The key of the bank configuration is stored in the settlement row itself; without a positive
    // key the row is not opened for edit.
    if (b.wChaveConfig <= 0) return;
    Edit();
    FieldByName("BDCHAVECONFONLINE").SetAsInteger(b.wChaveConfig);
    Post();
  };
  if (wPagar) {
    bool wAviso = false;
    if (N.wDebitoPgto == 0) {
      wLista->Add_Atencao(wPrefixo + ": natureza " + NaturezaIT(wNat) +
                              " não configurada no plano de contabilização, em Geral/baixas/pagamentos.",
                          false, &wPK);
      // For incoming entries a warning also rules out the branch that posts the nature side from
      // B.
      wAviso = true;
    }
    if (B.wCreditoPgto == 0) {
      wLista->Add_Atencao(wPrefixo + ": conta crédito " + wAspas +
                              " não configurada no plano de contabilização, em Geral/baixas/pagamentos.",
                          false, &wPK);
      wAviso = true;
    }
    const TipoLanOnline wTipoD = wDemDoc ? ttoBaixaParSai : ttoBaixaParEnt;
    // This comes before the nature side because each staged tax raises FVlrRetencao, which the
    // nature posting adds to the paid value. Paid 970.00 with 30.00 withheld gives a debit of
    // 1,000.00 against credits of 970.00 and 30.00.
    if (N.wDebitoPgto > 0 && B.wCreditoPgto > 0) wRetencoes();
    // Nature side: what was paid plus what was withheld.
    if (wAdicional && wAmbos && !(wEnt && wAviso))
      SetDAOOnLineImportacao(TDC::D, B, wTipoD, GetCompHistVinc(), true, false, Currency());
    else if (B.wCreditoPgto > 0 && N.wDebitoPgto > 0)
      SetDAOOnLineImportacao(TDC::D, N, wTipoD, GetCompHistVinc(), true, false, Currency());
    // Bank side: what was paid.
    if (N.wDebitoPgto > 0 && B.wCreditoPgto > 0) {
      wChaveConfig(B);
      // Works on a copy, so that the history taken from N does not alter B.
      TConf_Online_Lista b = B;
      if (wEnt || wDemDoc) wCopiaHistorico(b);
      SetDAOOnLineImportacao(TDC::C, b, ttoBaixaParEnt, GetCompHistVinc(), false, false, Currency());
    }
  } else {
    if (N.wCreditoPgto == 0)
      wLista->Add_Atencao(wPrefixo + ": natureza " + NaturezaIT(wNat) +
                              (wDemDoc ? " não configurada no plano de contabilização, em Geral/baixas/recebimento."
                                       : " não configurada no plano de contabilização, em Geral/baixas/recebimentos."),
                          false, &wPK);
    if (B.wDebitoPgto == 0)
      wLista->Add_Atencao(wPrefixo + ": conta débito " + wAspas +
                              " não configurada no plano de contabilização, em Geral/baixas/recebimentos.",
                          false, &wPK);
    // As for payables, the taxes have to be staged before the nature side. Received 970.00 with
    // 30.00 withheld gives debits of 970.00 and 30.00 against a credit of 1,000.00.
    if (N.wCreditoPgto > 0 && B.wDebitoPgto > 0) wRetencoes();
    // Nature side: what was received plus what was withheld (withheld taxes are debited on their
    // provision accounts, so the settlement balances).
    if (wAdicional && wAmbos)
      SetDAOOnLineImportacao(TDC::C, B, ttoBaixaParSai, GetCompHistVinc(), true, false, Currency());
    else if (N.wCreditoPgto > 0 && B.wDebitoPgto > 0)
      SetDAOOnLineImportacao(TDC::C, N, ttoBaixaParSai, GetCompHistVinc(), true, false, Currency());
    // Bank side: what was received.
    if (N.wCreditoPgto > 0 && B.wDebitoPgto > 0) {
      wChaveConfig(B);
      TConf_Online_Lista b = B;
      // Among receivables, sales and services take the nature's history; other documents keep the
      // one of the bank list.
      if (wSai || wSer) wCopiaHistorico(b);
      SetDAOOnLineImportacao(TDC::D, b, ttoBaixaParSai, GetCompHistVinc(), false, false, Currency());
    }
  }
  LimparArrayCompHistorico();
}

}  // namespace escrita
