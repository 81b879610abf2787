#pragma once
// The records the NFS-e parsers hand to the import managers: one TNF_SERV per note (fields named
// w..., dates as text, amounts with four decimals), one TCLIENTES_FORNECEDORES per person named in
// a note (fields named bd...), one TDADOS_CANCELAMENTO per cancellation event; and the lists that
// hold them by key (note lists by the note's key, person lists by the person's document), kept
// sorted by key without regard to case, each record owned by its list.

#include <algorithm>
#include <cstddef>
#include <iterator>
#include <memory>
#include <string>
#include <utility>
#include <variant>
#include <vector>

#include "platform/rtl/Currency.h"

namespace escrita {

struct TNF_SERV {
  // The activity codes, in the order the service writers try them against the city's municipal
  // activities (kept first: callers build a note from these four alone).
  std::string wCodAtvUnico;  // the unified activity code
  std::string wCodAtv;       // the activity code
  std::string wCodServ;      // the service code
  std::string wCodAtvSer;    // the activity-of-service code

  // Parties: the taker's and the provider's document (CNPJ or CPF as the file gives them).
  std::string wIdCliente;
  std::string wFornecedor;
  std::string wUFForneceddor;
  // The note.
  std::string wNrDocInicial;
  std::string wNrDocFinal;
  std::string wNrRPSInicial;
  std::string wNrRPSFinal;
  std::string wDtEmissao;  // dd/mm/yyyy
  std::string wDtEmissaoRPS;
  std::string wDtCompetencia;
  std::string wDtExecucaoServ;
  std::string wESpecie;
  std::string wSerie;
  std::string wChaveNFSe;
  std::string wTipoLancSP;  // "E" issued by the company, "R" received
  std::string wCodCidNota;  // IBGE code of the place of service
  std::string wNomeCidNota;
  std::string wUFNota;
  std::string wObservacao;
  std::string wCondicao;
  std::string wSitTrib;
  std::string wSitDocumento;
  std::string wSitucaoSped;
  std::string wTipoNFGISS;
  std::string wCodTribMun;
  std::string wIdCNAE;
  std::string wDescServico;
  std::string wIndLocalServ;
  std::string wNFSeSubs;
  std::string wTipoRecolhimento;
  std::string wCodRecPIS;
  std::string wCodRecCofins;
  std::string wCodRecCSLL;
  int wSITDOCSPED = 0;
  // Amounts.
  Currency wVlrContabil;
  Currency wBaseISSQN;
  Currency wAliqISSQN;
  Currency wValorISSQN;
  Currency wVlrISSRet;
  Currency wVlrIsentas;
  Currency wVlrOutras;
  Currency wBaseIRRF;
  Currency wAliqIRRF;
  Currency wValorIRRF;
  Currency wVlrINSS;
  Currency wVlrPISRet;
  Currency wVlrCofinsRet;
  Currency wVlrCSLLRet;
  Currency wVlrMateriais;
  Currency wVlrSubEmpreitada;
  Currency wVlrDeducoes;
  Currency wVlrDesconto;       // item discount
  Currency wVlrDescontoTotal;  // note discount

  // São Paulo document kind ("NFTS"), cancellation date, operation nature and its text, the CFPS.
  std::string wTipoDocSP;
  std::string wDtAnulacao;
  int wNatOPSer = 0;
  std::string wTipoNat;
  std::string wCFPS;
  std::string wSituacaoISS;
  bool wTerceiroEx = false;
  // Withholdings: revenue codes, natures of income, the INSS of construction and special retirement.
  std::string wCodRecIR;
  std::string wCodRecINSS;
  int wNatRendIRRF = 0;
  int wNatRendCSRF = 0;
  Currency wVlrBaseINSS;
  int wIndicadorObra = -1;  // -1: not given
  std::string wCNO;
  std::string wTipoServicoDed;
  int wIndicativoCPRB = -1;  // -1: not given
  Currency wAliqAdicional, wValorInsalub15, wValorInsalub20, wValorInsalub25;
  Currency wVlrPIS_LR, wVlrCofins_LR, wVlrAcresIR;
  // An installment record of the note written before it (number, value, due date) and the
  // installment data of the layouts that call back per installment.
  std::string wNumeroParcela;
  Currency wValorParcela;
  std::string wDataVencParc;
  int wQtdeParcelas = 0;
  std::string wDataBaixa;
  Currency wValorDesconto, wValorJuros, wValorMulta, wValorPago;
  std::string wCodObra;
  // The reform's IBS/CBS of the national layouts.
  int wNBS = 0;
  Currency wBCIBSCBS;
  Currency wIBSMunReducao, wIBSMunAliqVigente, wIBSMunAliqAplicada, wIBSMunValor, wIBSMunAliqDif, wIBSMunDiferimento;
  Currency wIBSUFReducao, wIBSUFAliqVigente, wIBSUFAliqAplicada, wIBSUFValor, wIBSUFAliqDiferimento, wIBSUFDiferimento;
  Currency wCBSReducao, wCBSAliqVigente, wCBSAliqAplicada, wCBSValor, wCBSAliqDiferimento, wCBSDiferimento;
  int wCODCredPres = 0;
  Currency wIBSCredPresAliq, wIBSCredPresValor, wCBSCredPresAliq, wCBSCredPresValor;
  int wIndOp = 0;
  int wLocalidade = 0;
  std::string wcClassTrib;

  // The remaining fields of the note as the layouts fill them (see the JSON form in NF_SERV.cpp).
  std::string wCtaCredito;
  std::string wCtaDebito;
  Currency wReducISSQN;
  std::string wTipoAliq;
  std::string wTipoObs;
  std::string wCFOP;
  std::string wCST;
  std::string wTipoJoinv;
  std::string wModDocumento;
  std::string wCFOPMS;
  std::string wIndicador;
  Currency wVlrLocacao;
  std::string wValidacao;
  std::string wCFOP_StaMaria;
  std::string wTipoDoc;
  std::string wIdentSer;
  std::string wTibutacaoNF;
  std::string wTipDocPOA;
  std::string wProduto;
  std::string wTipoLancISSQN;
  std::string wRespDMED;
  std::string wCPFRespDMED;
  std::string wMotivoCancel;
  int wBaseLegal = 0;
  int wSeqRecibo = 0;
  bool wNotaAvulsa = false;
  std::string wTipoNotaITJ;
  std::string wCodAtvCPRB;
  std::string wTipoItem;
  std::string wTributacaoNF2;
  std::string wInscMunicipio;
  // The operation of a note of the DSF layout (the DSF variant of the record); not in the JSON form.
  std::string wOperacaoNF;
  // The Prescon variant of the record: the name and state of the city where the service was
  // rendered (its manager sets the entry's city from them) and the activity code in the 01.07 form;
  // empty for every other layout, not in the JSON form.
  std::string wNomeCidLocPrest;
  std::string wUFLocPrest;
  std::string wCodAtvRamso;
  std::string wInscEstadual;
  std::string wSemComObra;
  int wNumAIDF = 0;
  int wAnoAIDF = 0;
  std::string wTipoAnulacao;
  std::string wNFSeNova;
  std::string wNrContaPalhoca;
  std::string wPagLivroSP;
  std::string wConstCivil;
  Currency wVlrNFDeducoes;
  bool wRecImpPalhoca = false;
  Currency wVlrDescCondicionado;
  std::string wChaveValidacao;
  std::string wEMITENTE;
  std::string wMODDOCSPED;
  std::string wCHAVEDFEDOCSPED;
  int wQtdCancelada = 0;
  Currency wAliqCofins;
  Currency wAliqPis;
  Currency wBcPis;
  Currency wBcCofins;
  Currency wVlrCofins;
  Currency wVlrPis;
  std::string wCSTPis;
  std::string wCSTCofins;
  std::vector<std::string> wVariasBases;
  int wIndFinal = 0;
  std::string wCSTIBSCBS;

  // A cancelled note with every amount 0 (codes and texts are the parser's).
  void pCancelaNFSe();
  // Adds one item's value and ISS value to the note's and takes its rate (the last two amounts are
  // added to the note's deductions and discount).
  void pAddValoresISSQNSemBase(Currency prValor, Currency prAliquota, Currency prValorISS, Currency prDeducoes,
                               Currency prDesconto);
  // The note's JSON object as text: one member per field (CamposNF_SERV), amounts as decimal numbers.
  std::string fReturnObjectToJSon() const;
};

// The DSF layout's note: the note record, whose wOperacaoNF it fills.
using TNF_SERV_DSFNET = TNF_SERV;
// The Prescon layout's note: the note record, whose wNomeCidLocPrest and wUFLocPrest it fills.
using TNF_SERV_Prescon = TNF_SERV;

struct TCLIENTES_FORNECEDORES {
  std::string bdPARTICIPANTE;
  bool bdEHCLIENTE = false;
  bool bdEHFORNECEDOR = false;
  int bdCHAVE = 0;
  int bdTIPOPESSOA = 0;  // 0 legal entity, 1 natural person, 2 foreign or unidentified
  std::string bdCNPJCPF;
  std::string bdAPELIDO;
  std::string bdNOME;
  std::string bdENDERECO;
  std::string bdCEP;
  std::string bdFONE;
  std::string bdFAX;
  std::string bdCOMPLEMENTO;
  std::string bdBAIRRO;
  std::string bdCODCID;  // IBGE code
  std::string bdNOMCID;
  std::string bdUF;
  std::string bdIE;
  std::string bdIM;
  std::string bdDTCADASTRO;
  std::string bdNUMERO;
  std::string bdLOGRADOURO;
  std::string bdPAIS;
  std::string bdEMAIL;
  std::string bdENQFEDERAL;
  std::string bdINSCSUFRAMA;
  std::string bdCONTA;
  // The person's JSON object as text: one member per field (CamposCLIENTES_FORNECEDORES).
  std::string fReturnObjectToJSon() const;
  // A later record of the same person (another note or file of the run) that leaves a text blank
  // (only spaces or the separators of an empty address) keeps what the earlier record gave: the
  // person is registered with the fullest data the run read, not with the last note's. A city code
  // of zeros (no city found) keeps an earlier code too.
  void CompletaCom(const TCLIENTES_FORNECEDORES& prAnterior);
};

// The fields of each record with the name their JSON member takes, in declared order: the one list
// the JSON form is written and read from. Lido marks the fields the reader of the processing
// service's answer takes from a note object (the others keep their initial value).
struct TCampoNF_SERV {
  const char* Nome;
  std::variant<std::string TNF_SERV::*, Currency TNF_SERV::*, int TNF_SERV::*, bool TNF_SERV::*,
               std::vector<std::string> TNF_SERV::*>
      Membro;
  bool Lido;
};
const std::vector<TCampoNF_SERV>& CamposNF_SERV();

struct TCampoCLIENTES_FORNECEDORES {
  const char* Nome;
  std::variant<std::string TCLIENTES_FORNECEDORES::*, int TCLIENTES_FORNECEDORES::*, bool TCLIENTES_FORNECEDORES::*>
      Membro;
};
const std::vector<TCampoCLIENTES_FORNECEDORES>& CamposCLIENTES_FORNECEDORES();

// A cancellation event read from a file.
struct TDADOS_CANCELAMENTO {
  std::string FDataCanc;
  std::string FArquivo;
  bool FNotaNaImportacao = false;
};

// Records of one kind under text keys, sorted by key (case-insensitive); a key is held once. In the
// unsorted mode (SetOrdenada(false), on an empty list) records stay in the order they were added.
template <class T>
class TListaRegistrosNFSe {
public:
  int Count() const { return static_cast<int>(FItens.size() + FNovos.size()); }
  bool IsEmpty() const { return FItens.empty() && FNovos.empty(); }
  const std::string& Chave(int prIndex) const { Junta(); return FItens[prIndex].first; }
  T& Item(int prIndex) { Junta(); return *FItens[prIndex].second; }
  const T& Item(int prIndex) const { Junta(); return *FItens[prIndex].second; }
  bool GetOrdenada() const { return FOrdenada; }
  void SetOrdenada(bool prOrdenada) {
    if (prOrdenada == FOrdenada) return;
    Junta();
    FOrdenada = prOrdenada;
    if (FOrdenada)
      std::stable_sort(FItens.begin(), FItens.end(), [](const auto& a, const auto& b) { return Menor(a.first, b.first); });
  }
  // The record of the key, nullptr when none.
  T* Busca(const std::string& prChave) {
    if (auto* e = Acha(prChave)) return e->second.get();
    return nullptr;
  }
  // The record of the key, created empty when the list has none.
  T& Obtem(const std::string& prChave) {
    if (auto* e = Acha(prChave)) return *e->second;
    if (!FOrdenada) return *FItens.emplace_back(prChave, std::make_unique<T>()).second;
    // New keys wait in a short sorted run, merged into the list once it grows: adding many
    // records stays near N log N instead of shifting the whole list on every one.
    T& r = *FNovos.insert(Posicao(FNovos, prChave), {prChave, std::make_unique<T>()})->second;
    if (FNovos.size() * FNovos.size() > FItens.size() + 64) Junta();
    return r;
  }
  // Drops the record of the key (nothing when none).
  void Remove(const std::string& prChave) {
    Junta();
    if (auto* e = Acha(prChave)) FItens.erase(FItens.begin() + (e - FItens.data()));
  }
  void Clear() {
    FItens.clear();
    FNovos.clear();
  }

private:
  using TEntrada = std::pair<std::string, std::unique_ptr<T>>;
  using TEntradas = std::vector<TEntrada>;
  static unsigned char Maiuscula(char c) {
    return static_cast<unsigned char>(c >= 'a' && c <= 'z' ? c - 'a' + 'A' : c);
  }
  // Key order: the keys in capitals, byte by byte.
  static bool Menor(const std::string& a, const std::string& b) {
    const size_t n = std::min(a.size(), b.size());
    for (size_t i = 0; i < n; ++i) {
      const unsigned char x = Maiuscula(a[i]), y = Maiuscula(b[i]);
      if (x != y) return x < y;
    }
    return a.size() < b.size();
  }
  static bool Igual(const std::string& a, const std::string& b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i)
      if (Maiuscula(a[i]) != Maiuscula(b[i])) return false;
    return true;
  }
  static typename TEntradas::iterator Posicao(TEntradas& prLista, const std::string& prChave) {
    return std::lower_bound(prLista.begin(), prLista.end(), prChave,
                            [](const auto& e, const std::string& v) { return Menor(e.first, v); });
  }
  static TEntrada* AchaEm(TEntradas& prLista, const std::string& prChave) {
    auto it = Posicao(prLista, prChave);
    return it != prLista.end() && Igual(it->first, prChave) ? &*it : nullptr;
  }
  TEntrada* Acha(const std::string& prChave) {
    if (FOrdenada) {
      if (auto* e = AchaEm(FItens, prChave)) return e;
      return AchaEm(FNovos, prChave);
    }
    for (auto& e : FItens)
      if (Igual(e.first, prChave)) return &e;
    return nullptr;
  }
  // Merges the waiting run into the sorted list.
  void Junta() const {
    if (FNovos.empty()) return;
    const size_t n = FItens.size();
    FItens.insert(FItens.end(), std::make_move_iterator(FNovos.begin()), std::make_move_iterator(FNovos.end()));
    FNovos.clear();
    std::inplace_merge(FItens.begin(), FItens.begin() + static_cast<std::ptrdiff_t>(n), FItens.end(),
                       [](const auto& a, const auto& b) { return Menor(a.first, b.first); });
  }
  mutable TEntradas FItens;
  mutable TEntradas FNovos;  // sorted; empty in the unsorted mode
  bool FOrdenada = true;
};

using TListaNotasNFSe = TListaRegistrosNFSe<TNF_SERV>;
using TListaPessoasNFSe = TListaRegistrosNFSe<TCLIENTES_FORNECEDORES>;
using TListaCancelamentosNFSe = TListaRegistrosNFSe<TDADOS_CANCELAMENTO>;

}  // namespace escrita
