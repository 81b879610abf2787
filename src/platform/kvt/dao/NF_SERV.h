#pragma once
// The records the NFS-e parsers hand to the import managers: one TNF_SERV per note (fields named
// w..., dates as text, amounts with four decimals), one TCLIENTES_FORNECEDORES per person named in
// a note (fields named bd...), one TDADOS_CANCELAMENTO per cancellation event; and the lists that
// hold them by key (note lists by the note's key, person lists by the person's document), kept
// sorted by key without regard to case, each record owned by its list.

#include <algorithm>
#include <memory>
#include <string>
#include <utility>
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
  int wIndicadorObra = 0;
  std::string wCNO;
  std::string wTipoServicoDed;
  int wIndicativoCPRB = 0;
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
};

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
};

// A cancellation event read from a file.
struct TDADOS_CANCELAMENTO {
  std::string FDataCanc;
  std::string FArquivo;
  bool FNotaNaImportacao = false;
};

// Records of one kind under text keys, sorted by key (case-insensitive); a key is held once.
template <class T>
class TListaRegistrosNFSe {
public:
  int Count() const { return static_cast<int>(FItens.size()); }
  bool IsEmpty() const { return FItens.empty(); }
  const std::string& Chave(int prIndex) const { return FItens[prIndex].first; }
  T& Item(int prIndex) { return *FItens[prIndex].second; }
  const T& Item(int prIndex) const { return *FItens[prIndex].second; }
  // The record of the key, nullptr when none.
  T* Busca(const std::string& prChave) {
    auto it = Posicao(prChave);
    return it != FItens.end() && Igual(it->first, prChave) ? it->second.get() : nullptr;
  }
  // The record of the key, created empty when the list has none.
  T& Obtem(const std::string& prChave) {
    auto it = Posicao(prChave);
    if (it != FItens.end() && Igual(it->first, prChave)) return *it->second;
    return *FItens.insert(it, {prChave, std::make_unique<T>()})->second;
  }
  void Clear() { FItens.clear(); }

private:
  static std::string Maiusculas(const std::string& s) {
    std::string w = s;
    for (char& c : w)
      if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    return w;
  }
  static bool Igual(const std::string& a, const std::string& b) { return Maiusculas(a) == Maiusculas(b); }
  typename std::vector<std::pair<std::string, std::unique_ptr<T>>>::iterator Posicao(const std::string& prChave) {
    const std::string k = Maiusculas(prChave);
    return std::lower_bound(FItens.begin(), FItens.end(), k,
                            [](const auto& e, const std::string& v) { return Maiusculas(e.first) < v; });
  }
  std::vector<std::pair<std::string, std::unique_ptr<T>>> FItens;
};

using TListaNotasNFSe = TListaRegistrosNFSe<TNF_SERV>;
using TListaPessoasNFSe = TListaRegistrosNFSe<TCLIENTES_FORNECEDORES>;
using TListaCancelamentosNFSe = TListaRegistrosNFSe<TDADOS_CANCELAMENTO>;

}  // namespace escrita
