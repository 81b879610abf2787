// The document header of the SPED importer's document registers written through the entry and exit
// writers, and the per-nature totals of its analytic lines.

#include <cctype>

#include "entries/headers/uLancamentoEntradaDB.h"
#include "entries/headers/uLancamentoPadraoMGR.h"
#include "entries/headers/uLancamentoSaidaDB.h"
#include "import/uImportacaoLancamentoEntSai.h"
#include "import/uImportacaoSpedMGR.h"
#include "platform/kvt/VerificaoNotasCanceladas.h"
#include "platform/kvt/controles/MaskEdit_Search.h"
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
  if (prCabecalho.FCodTer > 0) {
    prCabecalho.FCGCTer = FCGCTerAtu;
    prCabecalho.FIETer = FIETerAtu;
  }
}

void TImportacaoSpedMGR::SetDadosLancamento(bool prValidaExtemporanea) {
  TLancamentoEntSaiFields* r = FLancamentoEntSaiFields;
  SetDadosDapiUltimoLancamento();  // the previous document's state declaration rows
  FCodSitNFAnt = 0;
  if (!r || (r->FIndOper != 0 && r->FIndOper != 1)) return;
  const bool wEntrada = r->FIndOper == 0;
  TImportacaoLancamentoEntSai* w = wEntrada ? static_cast<TImportacaoLancamentoEntSai*>(FImportacaoLancamentoEntrada)
                                            : static_cast<TImportacaoLancamentoEntSai*>(FImportacaoLancamentoSaida);
  if (!w) return;
  ++FDocumentosEscritos;
  // The exits written so far may go to the session: the new document is not written yet.
  if (!wEntrada) CheckWriteLancamentoSaida(false, FDocumentosEscritos);
  w->InicializaVariaveis();
  w->SetCodEmpLay(FCodEmp);
  const bool wCancelada = Cancelada(r->FCodSitNF);
  const int wCodCanc = GetEditCodigoValor(FEditCodTerNotasCanc), wCodMod2 = GetEditCodigoValor(FEditCodTerMod2);
  int wCodTer = r->FCodTer;
  int wAltCodTer = r->FAltCodTer;
  std::string wCNPJ = r->FCGCTer, wIE = r->FIETer, wUF = r->FSiglaUFTer == "#" ? std::string() : r->FSiglaUFTer;
  int wCodIBGE = 0;
  if (wCodTer <= 0 && wCancelada && wCodCanc > 0) {
    // The default participant of cancelled documents, with its state, CNPJ and city (staged exits
    // are linked to their participants by document: it goes with its own).
    const TDadosPadrao d = DadosParticipante(wCodCanc);
    wCodTer = wCodCanc;
    wAltCodTer = 1;
    wCNPJ = d.FCNPJ;
    wIE.clear();
    wUF = d.FSiglaUF;
    wCodIBGE = d.FCodIBGE;
  }
  // The identity of the participant: the file's 0150 line of its code wins over the registry's;
  // else the default participant of model 2 notes (not for entries) or of cancelled documents.
  if (auto it = FParticipantesImportados.find(r->FCodTerLay);
      r->FCodTerLay != "#" && !r->FCodTerLay.empty() && it != FParticipantesImportados.end()) {
    wCNPJ = it->second;
    wIE = FParticipantesImportadosIE[r->FCodTerLay];
  } else if (wCodTer > 0 && wCodTer == wCodMod2 && !wEntrada) {
    const TDadosPadrao d = DadosParticipante(wCodMod2);
    wCNPJ = d.FCNPJ;
    wIE = d.FIE;
  } else if (wCodTer > 0 && wCodTer == wCodCanc) {
    wCNPJ = DadosParticipante(wCodCanc).FCNPJ;
  }
  if (wCodTer > 0) w->SetCodTerLay(wCodTer);
  w->SetAltCodTerLay(wAltCodTer);
  if (!wCNPJ.empty()) w->SetCNPJTerLay(wCNPJ);
  if (!wIE.empty()) w->SetIETERLay(wIE);
  if (!wUF.empty()) w->SetUFTerLay(wUF);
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
  if (wEntrada) {
    FImportacaoLancamentoEntrada->SetDataEntradaEntLay(wData);
  } else {
    FImportacaoLancamentoSaida->SetDataSaidaLay(wData);
    if (wCodIBGE > 0 && wCodTer == wCodCanc) FImportacaoLancamentoSaida->SetCodCidadeLay(wCodIBGE);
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
  const std::string wChave =
      std::to_string(FCodEmp) + ";" + std::to_string(r->FChave) + ";" + wCFOP + std::string(7 - wCFOP.size(), '0');
  int i = L->IndexOf(wChave);
  if (i < 0) i = L->AddObject(wChave, new TItemTotCFOP());
  if (auto* o = dynamic_cast<TItemTotCFOP*>(L->Objects(i))) o->FTotal = o->FTotal + GetValorCurr(Campo(5));
}

}  // namespace escrita
