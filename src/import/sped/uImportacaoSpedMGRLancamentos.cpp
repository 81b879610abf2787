// The document header of the SPED importer's document registers written through the entry and exit
// writers, and the per-nature totals of its analytic lines.

#include <cctype>

#include "entries/headers/uLancamentoEntradaDB.h"
#include "entries/headers/uLancamentoPadraoMGR.h"
#include "entries/headers/uLancamentoSaidaDB.h"
#include "entries/headers/uLancamentoServicoDB.h"
#include "import/framework/uImportacaoLancamentoEntSai.h"
#include "import/framework/uImportacaoLancamentoServico.h"
#include "import/sped/uImportacaoSpedMGR.h"
#include "platform/kvt/Inconsistencias_KVT.h"
#include "platform/kvt/VerificaoNotasCanceladas.h"
#include "platform/kvt/controles/MaskEdit_Search.h"
#include "platform/kvt/dao/CidadeMGR.h"
#include "platform/kvt/dao/Conexao.h"
#include "platform/kvt/dao/TextoSQL.h"
#include "platform/rtl/StrUtils.h"
#include "platform/rtl/StringList.h"
#include "platform/rtl/SysUtils.h"

namespace escrita {

namespace uImportacaoSpedMGRLancamentos_ {

// Situations of a document that does not count as issued (cancelled, denied, voided).
bool Cancelada(int prCodSitNF) { return TVerificaoNotasCanceladas::IsCancelada(prCodSitNF); }

// CNPJ/CPF, state registration, city and state of a registered participant (empty when none).
struct TDadosPadrao {
  std::string FCNPJ, FIE, FSiglaUF;
  int FCodIBGE = 0;
};

TDadosPadrao DadosParticipante(int prCodTer) {
  TDadosPadrao d;
  if (prCodTer <= 0) return d;
  TTextoSQL q("SELECT T.BDCGCTER, T.BDIETER, C.BDCODIBGE, UF.BDSIGLAUF FROM TTERCEIRO T LEFT OUTER JOIN TCIDADE C ON "
              "C.BDCODCID = T.BDCODCID LEFT OUTER JOIN TUF UF ON UF.BDCODUF = C.BDCODUF WHERE T.BDCODTER = ");
  q << prCodTer;
  const auto l = TConexaoBanco::Atual().ConsultaSQL(q.Texto());
  if (l.empty()) return d;
  d.FCNPJ = Trim(l[0][0].AsStringDef());
  d.FIE = Trim(l[0][1].AsStringDef());
  d.FCodIBGE = l[0][2].IsNull() ? 0 : static_cast<int>(l[0][2].AsInt64Def());
  d.FSiglaUF = Trim(l[0][3].AsStringDef());
  return d;
}

// The nature of the item of a cancelled document from the edit's code (seven digits): unchanged for
// an exit; for an entry its first digit lowered by 4 (5xxxxxx, 6xxxxxx, 7xxxxxx become 1xxxxxx,
// 2xxxxxx, 3xxxxxx). 0 when the edit holds no such code.
int NaturezaCancelada(const std::string& prTexto, bool prEntrada) {
  std::string d;
  for (char c : prTexto)
    if (c >= '0' && c <= '9') d += c;
  if (d.empty() || d.size() > 7) return 0;
  d.append(7 - d.size(), '0');
  if (prEntrada) {
    if (d[0] < '5' || d[0] > '7') return 0;
    d[0] = static_cast<char>(d[0] - 4);
  }
  return std::atoi(d.c_str());
}

}  // namespace uImportacaoSpedMGRLancamentos_

using namespace uImportacaoSpedMGRLancamentos_;

void TImportacaoSpedMGR::PoeParticipanteAtual(TLancamentoEntSaiFields& prCabecalho) const {
  prCabecalho.FAltCodTer = FAltCodTer;
  prCabecalho.FNomeTer = FNomeTer;
  prCabecalho.FSiglaUFTer = FSiglaUFTer.empty() ? std::string("#") : FSiglaUFTer;
  // A document without a participant keeps no document of the one before it (the staged documents
  // are linked to their participants by it).
  prCabecalho.FCGCTer = prCabecalho.FCodTer > 0 ? FCGCTerAtu : std::string();
  prCabecalho.FIETer = prCabecalho.FCodTer > 0 ? FIETerAtu : std::string();
}

// The participant a header is written with: the document's, or for a cancelled document without
// one the default participant of cancelled documents; its identity from the file's 0150 line of its
// code, else from the default participant of model 2 notes (not for goods entries) or of cancelled
// documents.
TParticipanteCabecalho TImportacaoSpedMGR::ParticipanteCabecalho(const TLancamentoEntSaiFields& r, bool prEntradaMercadoria,
                                                                 int prAltCodTerPadrao) const {
  TParticipanteCabecalho p;
  const int wCodCanc = GetEditCodigoValor(FEditCodTerNotasCanc), wCodMod2 = GetEditCodigoValor(FEditCodTerMod2);
  p.FCodTer = r.FCodTer;
  p.FAltCodTer = r.FAltCodTer;
  p.FCNPJ = r.FCGCTer;
  p.FIE = r.FIETer;
  p.FSiglaUF = r.FSiglaUFTer == "#" ? std::string() : r.FSiglaUFTer;
  if (p.FCodTer <= 0 && Cancelada(r.FCodSitNF) && wCodCanc > 0) {
    const TDadosPadrao d = DadosParticipante(wCodCanc);
    p.FCodTer = wCodCanc;
    p.FAltCodTer = prAltCodTerPadrao;
    p.FCNPJ = d.FCNPJ;
    p.FIE.clear();
    p.FSiglaUF = d.FSiglaUF;
    p.FCodIBGE = d.FCodIBGE;
    p.FPadraoCancelada = true;
  }
  if (auto it = FParticipantesImportados.find(r.FCodTerLay);
      r.FCodTerLay != "#" && !r.FCodTerLay.empty() && it != FParticipantesImportados.end()) {
    p.FCNPJ = it->second;
    auto ie = FParticipantesImportadosIE.find(r.FCodTerLay);
    p.FIE = ie == FParticipantesImportadosIE.end() ? std::string() : ie->second;
  } else if (p.FCodTer > 0 && p.FCodTer == wCodMod2 && !prEntradaMercadoria) {
    const TDadosPadrao d = DadosParticipante(wCodMod2);
    p.FCNPJ = d.FCNPJ;
    p.FIE = d.FIE;
  } else if (p.FCodTer > 0 && p.FCodTer == wCodCanc) {
    p.FCNPJ = DadosParticipante(wCodCanc).FCNPJ;
  }
  return p;
}

bool TImportacaoSpedMGR::DocumentoSemChaveGravado(const TLancamentoEntSaiFields& r, int prCodTer) {
  const bool wComChave = !TiraTodosSinais(r.FChaveNFE == "#" ? std::string() : r.FChaveNFE).empty();
  // A document with its key is found by it (the keys looked up before the run), unless its entry
  // was stored without participant and without key (below).
  if (wComChave && r.FIndOper != 0) return false;
  const std::string wModelo = Trim(r.FModelo == "#" ? std::string() : r.FModelo);
  int wCodModelo = 0;
  // The stored model is a number: a document of another model, or without number or date, is not
  // looked for.
  if (wModelo.empty() || !TryStrToInt(wModelo, wCodModelo) || r.FNumDocIni < 0 || r.FDataEmissao.Value <= 0)
    return false;
  const std::string wSerie = Trim(r.FSerie == "#" ? std::string() : r.FSerie);
  bool wGravado = false;
  if (!wComChave) {
    TTextoSQL q;
    if (r.FIndOper == 0)
      q << "SELECT FIRST 1 BDCHAVE FROM OKA_EMP_TMOVENT WHERE BDCODEMP = ";
    else
      q << "SELECT FIRST 1 BDCHAVE FROM OKA_EMP_TMOVSAI WHERE BDCODEMP = ";
    q << FCodEmp << " AND BDMODELO = " << wCodModelo << " AND COALESCE(TRIM(BDSERIE), '') = ";
    q.Literal(wSerie);
    q << " AND BDNUMDOCINI = ";
    q.Literal(IntToStr(r.FNumDocIni));
    // The date outside the index by company and date (the exits'): the number's index finds the
    // document instead of every one of that day.
    q << " AND BDDATAEMISSAO + 0 = ";
    q.Data(r.FDataEmissao);
    if (prCodTer > 0)
      q << " AND BDCODTER = " << prCodTer;
    else
      q << " AND BDCODTER IS NULL";
    wGravado = !TConexaoBanco::Atual().ValorSQL(q.Texto()).IsNull();
  }
  // An entry stored without participant (its supplier's CNPJ was in no registry then) keeps no
  // document of the supplier: it is the one of that model, series, number and day, whether the
  // file's document has its key (the stored one then has none) or a participant.
  if (!wGravado && r.FIndOper == 0 && (wComChave || prCodTer > 0))
    wGravado = FEntradasSemParticipante.Gravada(TConexaoBanco::Atual(), FCodEmp, wCodModelo, wSerie, r.FNumDocIni,
                                                r.FDataEmissao, wComChave);
  if (!wGravado) return false;
  // The finding carries the document's key with its direction: an entry and an exit of the same
  // model, series, number, date and participant read the same message, yet are two documents stored.
  const std::string wChave = std::string(r.FIndOper == 0 ? "E|" : "S|") + wModelo + "|" + wSerie + "|" +
                             IntToStr(r.FNumDocIni) + "|" + DateToStr(r.FDataEmissao) + "|" + IntToStr(prCodTer);
  FInconsistencias->Add_Atencao("Documento modelo " + wModelo + (wSerie.empty() ? std::string() : ", série " + wSerie) +
                                    ", número " + IntToStr(r.FNumDocIni) + ", de " + DateToStr(r.FDataEmissao) +
                                    ", não importado: o mesmo já está lançado na empresa.",
                                false, wChave);
  return true;
}

void TImportacaoSpedMGR::SetDadosLancamento(bool prValidaExtemporanea) {
  TLancamentoEntSaiFields* r = FLancamentoEntSaiFields;
  SetDadosDapiUltimoLancamento();  // the previous document's state declaration rows
  FCodSitNFAnt = 0;
  if (!r || (r->FIndOper != 0 && r->FIndOper != 1)) return;
  if (FIsServicoC100) {
    SetDadosLancamentoServico();
    return;
  }
  const bool wEntrada = r->FIndOper == 0;
  TImportacaoLancamentoEntSai* w = wEntrada ? static_cast<TImportacaoLancamentoEntSai*>(FImportacaoLancamentoEntrada)
                                            : static_cast<TImportacaoLancamentoEntSai*>(FImportacaoLancamentoSaida);
  if (!w) return;
  // A document stored by an earlier run without access key is found by what names it: it is not
  // written twice (its lines see a document that is not imported).
  // (The participant is worked out once: nothing below changes the header, the screen's default
  // participants or the registry it reads.)
  const TParticipanteCabecalho p = ParticipanteCabecalho(*r, wEntrada, 1);
  if (DocumentoSemChaveGravado(*r, p.FCodTer)) {
    r->FNotaDuplicada = true;
    return;
  }
  ++FDocumentosEscritos;
  // The documents of its side written so far may go to the session: the new one is not written yet.
  if (wEntrada) CheckWriteLancamentoEntrada(false, FDocumentosEscritos);
  else CheckWriteLancamentoSaida(false, FDocumentosEscritos);
  w->InicializaVariaveis();
  w->SetCodEmpLay(FCodEmp);
  const bool wCancelada = Cancelada(r->FCodSitNF);
  // Staged exits are linked to their participants by document: the default participant of
  // cancelled documents goes with its own.
  const int wCodTer = p.FCodTer;
  if (wCodTer > 0) w->SetCodTerLay(wCodTer);
  w->SetAltCodTerLay(p.FAltCodTer);
  if (!p.FCNPJ.empty()) w->SetCNPJTerLay(p.FCNPJ);
  if (!p.FIE.empty()) w->SetIETERLay(p.FIE);
  if (!p.FSiglaUF.empty()) w->SetUFTerLay(p.FSiglaUF);
  if (!r->FNomeTer.empty()) w->SetNomeTerLay(r->FNomeTer);
  if (r->FNumDocIni != -1) w->SetNumDocIniLay(Variant(r->FNumDocIni));
  if (r->FNumDocFim != -1) w->SetNumDocFimLay(Variant(r->FNumDocFim));
  else if (r->FNumDocIni != -1) w->SetNumDocFimLay(Variant(r->FNumDocIni));
  // A cancelled document without dates takes the issue date of the last document that counts.
  TDateTime wEmissao = r->FDataEmissao, wData = r->FDataEntSai.Value > 0 ? r->FDataEntSai : r->FDataEmissao;
  if (wCancelada && FDataUltLanc.Value > 0) {
    if (wEmissao.Value <= 0) wEmissao = FDataUltLanc;
    if (wData.Value <= 0) wData = FDataUltLanc;
  }
  if (wData.Value <= 0) wData = wEmissao.Value > 0 ? wEmissao : FDataFim;
  if (wEmissao.Value <= 0) wEmissao = wData;
  w->SetDataEmissaoLay(wEmissao);
  // An extemporaneous exit (situation 01 or 07 of a C100) keeps its cancellation date from the line.
  if (!wEntrada && prValidaExtemporanea && (r->FCodSitNF == 1 || r->FCodSitNF == 7) && !Trim(Campo(10)).empty())
    w->SetDataCancLay(GetDataFormatada(Trim(Campo(10))));
  if (r->FEspecie != "#") w->SetEspecieLay(r->FEspecie);
  if (r->FSerie != "#") w->SetSerieLay(r->FSerie);
  if (r->FSubSerie != "#") w->SetSubSerieLay(r->FSubSerie);
  if (r->FModelo != "#") w->SetModeloLay(r->FModelo);
  if (r->FChaveNFE != "#") w->SetChaveNFeLay(r->FChaveNFE);
  if (r->FCONDPGTO >= 0) w->SetCondPgtoLay(r->FCONDPGTO);
  if (r->FCodSitNF >= 0) w->SetCodSitNFLay(r->FCodSitNF);
  if (r->FEmitente >= 0) w->SetEmitenteLay(r->FEmitente);
  if (r->FVALORNOTA >= Currency(0)) w->SetValorNotaLay(r->FVALORNOTA);
  if (r->FVlrFrete >= Currency(0)) w->SetVlrFreteLay(r->FVlrFrete);
  if (r->FDescontoNota >= Currency(0)) w->SetDescontoNotaLay(r->FDescontoNota);
  w->SetCodTipoLay(GetCodTipoSped());
  w->SetRefLanLay(YearOf(wData) * 100 + MonthOf(wData));
  if (Trim(Campo(1)) == "C100") {
    // The freight mode of IND_FRT, whose codes are the note's modFrete; a final consumer is told by
    // the model 65 or by the interstate shares of C101 (the note's indFinal), any other document 0.
    const std::string wFrete = Trim(Campo(17));
    if (wFrete.size() == 1 && std::string("012349").find(wFrete[0]) != std::string::npos)
      w->SetCIFFOBLay(wFrete[0] - '0');
    w->SetCONSUFINALLay(Trim(r->FModelo) == "65" || FTemC101 ? 1 : 0);
  }
  if (wEntrada) {
    FImportacaoLancamentoEntrada->SetDataEntradaEntLay(wData);
  } else {
    FImportacaoLancamentoSaida->SetDataSaidaLay(wData);
    if (p.FPadraoCancelada && p.FCodIBGE > 0) {
      FImportacaoLancamentoSaida->SetCodCidadeLay(p.FCodIBGE);
    } else if (auto m = FParticipantesImportadosMun.find(r->FCodTerLay); m != FParticipantesImportadosMun.end() && m->second > 0) {
      // An exit is of the city its participant's 0150 names, as its note gives it (a city this run
      // registers with the participant among them).
      int& wCid = FCidadesPorCodigoMun[m->second];
      if (wCid <= 0) wCid = TCidadeMGR::GetCodigoCidade(TConexaoBanco::Atual(), m->second, "", "");
      if (wCid > 0) FImportacaoLancamentoSaida->SetCodCidadeLay(wCid);
    }
  }
  w->SetRegistro(false, false);
  r->FChave = w->GetChaveLancamento();
  if (FLancamentoItemEntSaiFields) FLancamentoItemEntSaiFields->FChave = r->FChave;
  if (FLancamentoProdutosFields) FLancamentoProdutosFields->FChave = r->FChave;
  FIndOpUltNota = r->FIndOper;
  FCodSitNFAnt = r->FCodSitNF;
  if (!wCancelada) {
    FDataUltLanc = wEmissao;
    return;
  }
  // A cancelled document gets one item line, of the nature given to cancelled documents.
  TLancamentoItemEntSaiFields* f = FLancamentoItemEntSaiFields;
  if (!f || r->FChave <= 0) return;
  f->LimpaLancamentoItemEntSaiFields();
  f->FChave = r->FChave;
  if (FEditCodNatNotasCanc) {
    if (const int n = NaturezaCancelada(FEditCodNatNotasCanc->Text(), wEntrada); n > 0) f->FCODNAT = n;
  }
  SetDadosItemLancamento(false);
}

void TImportacaoSpedMGR::SetDadosLancamentoServico() {
  TLancamentoEntSaiFields* r = FLancamentoEntSaiFields;
  TImportacaoLancamentoServico* S = FImportacaoLancamentoServico;
  r->FChave = 0;
  if (FLancamentoItemEntSaiFields) FLancamentoItemEntSaiFields->FChave = 0;
  if (FLancamentoProdutosFields) FLancamentoProdutosFields->FChave = 0;
  if (!S || !FLancamentoServicoDAO) {
    r->FLancarNF = false;
    return;
  }
  const bool wCancelada = Cancelada(r->FCodSitNF);
  const TParticipanteCabecalho p = ParticipanteCabecalho(*r, false, 0);
  const int wTipLan = Trim(Campo(2)) == "0" ? 1 : 0;
  // A cancelled document without dates takes the issue date of the last document that counts.
  TDateTime wEmissao = r->FDataEmissao;
  if (wCancelada && wEmissao.Value <= 0 && FDataUltLanc.Value > 0) wEmissao = FDataUltLanc;
  if (wEmissao.Value <= 0) wEmissao = r->FDataEntSai.Value > 0 ? r->FDataEntSai : FDataFim;
  const TDateTime wExecucao = Trim(Campo(11)).empty() ? wEmissao : GetDataFormatada(Trim(Campo(11)));
  const std::string wSerie = r->FSerie == "#" ? std::string() : Trim(r->FSerie);
  // The service writer only knows the entries of this run: a document the company has stored
  // (a second run of the file) is not written again.
  {
    TTextoSQL q("SELECT FIRST 1 1 FROM OKA_EMP_TMOVSER S WHERE S.BDCODEMP = ");
    q << FCodEmp << " AND S.BDTIPLAN = " << wTipLan << " AND S.BDNUMDOCINI = ";
    q.Literal(std::to_string(r->FNumDocIni));
    q << " AND COALESCE(S.BDSERIE, '') = ";
    q.Literal(wSerie);
    q << " AND S.BDDATAEMISSAO = ";
    q.Data(wEmissao);
    if (p.FCodTer > 0) q << " AND S.BDCODTER = " << p.FCodTer;
    if (!TConexaoBanco::Atual().ValorSQL(q.Texto()).IsNull()) {
      r->FLancarNF = false;
      // It still counts as the last document issued (a cancelled one without dates after it takes
      // its date on every run).
      if (!wCancelada) FDataUltLanc = wEmissao;
      FInconsistencias->Add_Atencao("Documento de serviço " + IntToStr(r->FNumDocIni) +
                                    " não importado, o mesmo já se encontra na base!");
      return;
    }
  }
  if (ServicoRepetidoNoArquivo(wTipLan, std::to_string(r->FNumDocIni), wSerie,
                               r->FCodTerLay == "#" ? std::string() : Trim(r->FCodTerLay), wEmissao)) {
    r->FLancarNF = false;
    return;
  }
  // The services written so far may leave: this one is not written yet.
  CheckWriteLancamentoServico(false, ++FServicosEscritos);
  S->InicializaVariaveis();
  S->SetCodEmpLay(FCodEmp);
  if (p.FCodTer > 0) S->SetCodTerLay(p.FCodTer);
  S->SetAltCodTerLay(p.FAltCodTer);
  if (!p.FCNPJ.empty()) S->SetCNPJTerLay(p.FCNPJ);
  if (!p.FIE.empty()) S->SetIETERLay(p.FIE);
  if (!p.FSiglaUF.empty()) S->SetUFTerLay(p.FSiglaUF);
  S->SetTIPLANLay(wTipLan);
  if (r->FCONDPGTO >= 0) S->SetCondPgtoLay(r->FCONDPGTO);
  if (r->FNumDocIni != -1) {
    S->SetNumDocIniLay(Variant(r->FNumDocIni));
    S->SetNumDocFimLay(Variant(r->FNumDocFim != -1 ? r->FNumDocFim : r->FNumDocIni));
  }
  S->SetDataEmissaoLay(wEmissao);
  S->SetDT_EXE_SERVLay(wExecucao);
  // The species linked to model 99, else the species the options give service documents.
  if (r->FEspecie != "#" && !Trim(r->FEspecie).empty()) S->SetEspecieLay(r->FEspecie);
  else if (const std::string e = Trim(GetEditStringText(FEditServicoEspecie)); !e.empty()) S->SetEspecieLay(e);
  if (!wSerie.empty()) S->SetSerieLay(wSerie);
  if (r->FSubSerie != "#") S->SetSubSerieLay(r->FSubSerie);
  S->SetModeloLay("99");
  // The participant's city, else the company's (as the service documents of block A).
  if (FCodCidTer < 1) GetCFOP(-1);
  S->SetCODCIDLay(FCodCidTer >= 1 ? FCodCidTer : FCodCidEmp);
  if (r->FCodSitNF >= 0) S->SetCODSITNFLay(r->FCodSitNF);
  if (r->FChaveNFE != "#" && !r->FChaveNFE.empty()) S->SetChaveNFeLay(r->FChaveNFE);
  if (r->FVlrFrete >= Currency(0)) S->SetVlrFreteLay(r->FVlrFrete);
  S->SetCodTipoLay(GetCodTipoSped());
  if (r->FDescontoNota >= Currency(0)) S->SetDescontoNotaLay(r->FDescontoNota);
  S->SetImportandoMod99(true);
  if (FIDPulvo > 0) S->SetIDPulvo(FIDPulvo);
  S->SetRegistro(false, false);
  r->FChave = S->GetChaveLancamento();
  if (r->FChave <= 0) {
    r->FLancarNF = false;
    return;
  }
  if (FLancamentoItemEntSaiFields) FLancamentoItemEntSaiFields->FChave = r->FChave;
  if (FLancamentoProdutosFields) FLancamentoProdutosFields->FChave = r->FChave;
  FIndOpUltNota = 0;
  FCodSitNFAnt = r->FCodSitNF;
  if (!wCancelada) {
    FDataUltLanc = wEmissao;
    return;
  }
  // A cancelled document gets one service line, of the nature given to cancelled documents.
  TLancamentoItemEntSaiFields* f = FLancamentoItemEntSaiFields;
  if (!f) return;
  f->LimpaLancamentoItemEntSaiFields();
  f->FChave = r->FChave;
  if (FEditCodNatNotasCanc) {
    if (const int n = NaturezaCancelada(FEditCodNatNotasCanc->Text(), r->FIndOper == 0); n > 0) f->FCODNAT = n;
  }
  SetDadosItemLancamento(false);
}

void TImportacaoSpedMGR::SetTotalizadorCFOP() {
  TLancamentoEntSaiFields* r = FLancamentoEntSaiFields;
  if (!r || r->FChave <= 0) return;
  TLancamentoPadraoMGR* m = r->FIndOper == 0   ? static_cast<TLancamentoPadraoMGR*>(FLancamentoEntradaDAO)
                            : r->FIndOper == 1 ? static_cast<TLancamentoPadraoMGR*>(FLancamentoSaidaDAO)
                                               : nullptr;
  // The CFOP without its punctuation ("5.102" and "5102" alike).
  std::string wCFOP;
  for (char c : Trim(Campo(3)))
    if (!std::ispunct(static_cast<unsigned char>(c))) wCFOP += c;
  if (!m || wCFOP.empty() || wCFOP.find_first_not_of("0123456789") != std::string::npos || wCFOP.size() > 7) return;
  if (!m->GetTotalizadorCFOP()) m->SetTotalizadorCFOP(new TStringList(true));
  TStringList* L = m->GetTotalizadorCFOP();
  const std::string wDocumento = std::to_string(FCodEmp) + ";" + std::to_string(r->FChave) + ";";
  const std::string wChave = wDocumento + wCFOP + std::string(7 - wCFOP.size(), '0');
  // The list holds the natures of the document at hand only (they are asked about while its lines
  // are read, never afterwards): a document's first C190 lets the previous document's go.
  if (L->Count() > 0 && L->Strings(0).rfind(wDocumento, 0) != 0) L->Clear();
  int i = L->IndexOf(wChave);
  if (i < 0) i = L->AddObject(wChave, new TItemTotCFOP());
  if (auto* o = dynamic_cast<TItemTotCFOP*>(L->Objects(i))) o->FTotal = o->FTotal + GetValorCurr(Campo(5));
}

}  // namespace escrita
