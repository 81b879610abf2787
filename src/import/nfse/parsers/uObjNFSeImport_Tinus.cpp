#include "import/nfse/parsers/uObjNFSeImport_Tinus.h"
#include "platform/kvt/Numeric_KVT.h"
#include "import/nfse/uMensagensNFSe.h"

#include <exception>

#include "import/nfse/parsers/uObjNFSeImport_Valores.h"
#include "platform/enlace/Funcoes_Unificado.h"
#include "platform/kvt/Dialogos.h"
#include "platform/rtl/StrUtils.h"
#include "platform/rtl/StringList.h"
#include "platform/rtl/SysUtils.h"
#include "platform/rtl/ValorArquivo.h"

namespace escrita {

namespace uObjNFSeImport_Tinus_ {

// A field at a 1-based position and length; a short line gives what it has.
std::string CampoTinus(const std::string& l, int prPos, int prTam) { return Copy(l, prPos, prTam); }
std::string TextoTinus(const std::string& l, int prPos, int prTam) { return Trim(Copy(l, prPos, prTam)); }

// Digits with two implied decimals ("00000100000" is 1000.00); unreadable is 0.
// The lines write their amounts and rates as digits with two implied decimals ("000012345" is
// 123,45; a rate "0200" is 2 %).
constexpr TFormaNumero cNumeroTinus{.Decimal = mdVirgula, .Milhar = false, .Centavos = 2};

int InteiroTinus(const std::string& l, int prPos, int prTam) { return StrToIntDef(Trim(Copy(l, prPos, prTam)), 0); }

// The difference between the accounting value and the base: exempt or other, and the reduction.
void ConciliaTinus(TNF_SERV& n, bool prIsentas) {
  n.wReducISSQN = n.wVlrIsentas = n.wVlrOutras = Currency();
  pSaldoBaseNFSe(n, prIsentas, false);
}

void ZeraOutrosTinus(TNF_SERV& n) {
  for (Currency* c : {&n.wVlrAcresIR, &n.wVlrMateriais, &n.wVlrSubEmpreitada, &n.wVlrLocacao, &n.wVlrPIS_LR,
                      &n.wVlrCofins_LR})
    *c = Currency();
}

// The person fields of a client record ("E") or of an "avulsa" note's taker ("V"), from the
// positions of the record.
struct TPosicoesPessoaTinus {
  int Nome, Rua, Numero, Complemento, Bairro, Cidade, UF, CEP, IM;
};
constexpr TPosicoesPessoaTinus cPessoaCliente{29, 84, 119, 124, 136, 155, 180, 182, 22};
constexpr TPosicoesPessoaTinus cPessoaAvulsa{8, 63, 98, 103, 115, 134, 159, 161, 204};

void PreenchePessoaTinus(TCLIENTES_FORNECEDORES& p, const std::string& l, const TPosicoesPessoaTinus& x) {
  p.bdIE = "ISENTO";
  p.bdTIPOPESSOA = fCPFCorreto(p.bdCNPJCPF) ? 1 : 0;
  p.bdNOME = p.bdAPELIDO = p.bdCONTA = TextoTinus(l, x.Nome, 55);
  p.bdENDERECO = TextoTinus(l, x.Rua, 35) + ", " + TextoTinus(l, x.Numero, 5);
  p.bdCOMPLEMENTO = TextoTinus(l, x.Complemento, 12);
  p.bdBAIRRO = TextoTinus(l, x.Bairro, 19);
  p.bdNOMCID = TextoTinus(l, x.Cidade, 25);
  p.bdUF = TextoTinus(l, x.UF, 2);
  p.bdCEP = TextoTinus(l, x.CEP, 9);
  p.bdIM = TextoTinus(l, x.IM, 7);
}

}  // namespace uObjNFSeImport_Tinus_

using namespace uObjNFSeImport_Tinus_;

void TObjNFSETinus::ExtrairDados(TListaNotasNFSe& prNotas, TListaPessoasNFSe& prPessoas,
                                 TListaNotasNFSe& prCanceladas) {
  TObjNFSeImport::ExtrairDados(prNotas, prPessoas, prCanceladas);
  ExtrairDadosUnificado(prNotas, prPessoas, prCanceladas);
}

bool TObjNFSETinus::fValidaArquivo() {
  const std::string wEmpresa = TiraTodosSinais(FCNPJEmpresa);
  // Every file the extraction reads is checked (the file list, or the path when it names a file).
  for (const std::string& wEntrada : EntradasLeitura()) {
    SetArquivoAtual(FTrazConteudoArquivo ? std::string("PULVOKVT") : wEntrada);
    TStringList wLinhas;
    try {
      wLinhas.SetText(TextoEntrada(wEntrada));
    } catch (const std::exception& e) {
      AddErroArquivo(e.what(), wEntrada);
      return false;
    }
    std::string wMensagem;
    if (wLinhas.Count() > 1) {
      if (wEmpresa.empty() || TiraTodosSinais(Copy(wLinhas[1], 137, 14)) != wEmpresa)
        wMensagem = MsgArquivoNaoPertenceNFSe();
    } else {
      wMensagem = "O arquivo não pertence ao layout Tinus!";
    }
    if (wMensagem.empty()) continue;
    if (wMensagem == MsgArquivoNaoPertenceNFSe())
      AddMensagemRecusa(wMensagem + " " + FArquivoAtual);
    else
      FListaIncons.push_back(wMensagem + " " + FArquivoAtual);
    if (FExibirMensagens) DlgInfOk(wMensagem);
    return false;
  }
  return true;
}

void TObjNFSETinus::pAdicionaNotaTXT(const std::string& prLinha, TListaNotasNFSe& prNotas,
                                     TListaNotasNFSe& /*prCanceladas*/, TListaPessoasNFSe& prPessoas) {
  switch ((prLinha + " ")[0]) {
    case 'E': pImportaCliente(prLinha, prPessoas); break;
    case 'M': pImportaNotaEmitida(prLinha, prNotas, prPessoas); break;
    case 'O': pImportaNotaRecebida(prLinha, prNotas, prPessoas); break;
    case 'V': pImportaNotaAvulsa(prLinha, prNotas, prPessoas); break;
    default: break;  // headers, trailers and blank lines
  }
}

void TObjNFSETinus::pImportaCliente(const std::string& l, TListaPessoasNFSe& prPessoas) {
  const std::string wDoc = TextoTinus(l, 2, 20);
  if (prPessoas.Busca(wDoc)) return;  // the first record of a client holds
  TCLIENTES_FORNECEDORES& p = prPessoas.Obtem(wDoc);
  p.bdEHCLIENTE = p.bdEHFORNECEDOR = false;
  p.bdCNPJCPF = wDoc;
  PreenchePessoaTinus(p, l, cPessoaCliente);
  p.bdFONE = TextoTinus(l, 193, 8);
  p.bdFAX = TextoTinus(l, 203, 8);
  p.bdEMAIL = TextoTinus(l, 211, 35);
}

namespace uObjNFSeImport_Tinus_ {

// The fixed values of every note, and the activity code of the two cities that use it.
void ComumTinus(TNF_SERV& n, const std::string& prProduto, bool prRecebida, int prIBGE, const std::string& prAtividade) {
  n.wESpecie = "NFS-e";
  n.wCondicao = "V";
  n.wTipoObs = "F";
  n.wCodCidNota = "0";
  n.wProduto = prProduto;
  n.wCFOP = prRecebida ? "1.126-999" : "5.124-999";
  n.wTipoLancSP = prRecebida ? "R" : "E";
  if (prIBGE == 2412005 || prIBGE == 2408003) n.wCodAtvSer = PadLeft(Trim(prAtividade), 4, '0');
}

}  // namespace uObjNFSeImport_Tinus_

void TObjNFSETinus::pImportaNotaEmitida(const std::string& l, TListaNotasNFSe& prNotas, TListaPessoasNFSe& prPessoas) {
  ++FNotasNoArquivo;
  const std::string wNumero = CampoTinus(l, 196, 6);
  FNotaAtual = Trim(wNumero);
  // The note filled aside and kept once read whole: a field that does not read leaves nothing.
  TNF_SERV n;
  ComumTinus(n, FProduto, false, wCidadeIBGE, CampoTinus(l, 262, 4));
  n.wNrDocInicial = n.wNrDocFinal = wNumero;
  n.wSerie = CampoTinus(l, 191, 2);
  n.wDtEmissao = LeDataCampo("data de emissão", Copy(l, 202, 8), fdDDMMAAAA);
  n.wSitDocumento = CampoTinus(l, 190, 1) == "E" ? "0" : "1";
  if (n.wSitDocumento == "0" || !FZerarCanc) {
    n.wVlrContabil = LeValorCampo("valor da nota", Copy(l, 217, 11), cNumeroTinus);
    n.wAliqISSQN = LeAliquotaCampo("alíquota", Copy(l, 228, 4), cNumeroTinus, faPercentual);
    n.wBaseISSQN = LeValorCampo("base do ISS", Copy(l, 232, 11), cNumeroTinus);
    n.wValorISSQN = TNumeric_KVT::GetArredondaPercentual(n.wBaseISSQN, n.wAliqISSQN, 2);
    n.wVlrISSRet = CampoTinus(l, 254, 1) == "S" ? LeValorCampo("ISS retido", Copy(l, 243, 11), cNumeroTinus) : Currency();
    ConciliaTinus(n, FLancarIsentas);
  } else {
    for (Currency* c : {&n.wVlrContabil, &n.wBaseISSQN, &n.wAliqISSQN, &n.wValorISSQN, &n.wVlrISSRet, &n.wReducISSQN,
                        &n.wVlrIsentas, &n.wVlrOutras})
      *c = Currency();
    n.wObservacao = "NFS-e Cancelada.";
  }
  ZeraOutrosTinus(n);
  n.wMotivoCancel = CampoTinus(l, 255, 1);
  n.wBaseLegal = InteiroTinus(l, 257, 5);
  n.wNotaAvulsa = false;
  n.wIdCliente = TextoTinus(l, 170, 20);
  n.wFornecedor = FCNPJEmpresa;
  n.wUFNota = TextoTinus(l, 159, 2);
  if (TCLIENTES_FORNECEDORES* p = prPessoas.Busca(n.wIdCliente)) p->bdEHCLIENTE = true;
  prNotas.Obtem(ChaveNotaNFSe(n.wFornecedor, n.wNrDocInicial)) = std::move(n);
}

void TObjNFSETinus::pImportaNotaRecebida(const std::string& l, TListaNotasNFSe& prNotas, TListaPessoasNFSe& prPessoas) {
  ++FNotasNoArquivo;
  const std::string wNumero = CampoTinus(l, 196, 14);
  FNotaAtual = Trim(wNumero);
  // The note filled aside and kept once read whole: a field that does not read leaves nothing.
  TNF_SERV n;
  ComumTinus(n, FProduto, true, wCidadeIBGE, CampoTinus(l, 282, 4));
  n.wNrDocInicial = n.wNrDocFinal = wNumero;
  n.wSerie = CampoTinus(l, 191, 2);
  n.wDtEmissao = CampoTinus(l, 210, 8);  // already year first
  n.wSitDocumento = "0";
  n.wVlrContabil = LeValorCampo("valor da nota", Copy(l, 233, 11), cNumeroTinus);
  n.wAliqISSQN = LeAliquotaCampo("alíquota", Copy(l, 244, 4), cNumeroTinus, faPercentual);
  n.wBaseISSQN = LeValorCampo("base do ISS", Copy(l, 248, 11), cNumeroTinus);
  n.wVlrISSRet = CampoTinus(l, 270, 1) == "S" ? LeValorCampo("ISS retido", Copy(l, 259, 11), cNumeroTinus) : Currency();
  ConciliaTinus(n, FLancarIsentas);
  ZeraOutrosTinus(n);
  n.wBaseLegal = InteiroTinus(l, 277, 5);
  n.wSeqRecibo = InteiroTinus(l, 271, 6);
  n.wNotaAvulsa = false;
  const std::string k = CampoTinus(l, 190, 1);
  n.wTipoDoc = k == "F" ? "3" : k == "N" ? "0" : k == "P" ? "1" : k == "R" ? "2" : "";
  n.wFornecedor = TextoTinus(l, 170, 20);
  n.wIdCliente = FCNPJEmpresa;
  n.wUFNota = TextoTinus(l, 159, 2);
  if (TCLIENTES_FORNECEDORES* p = prPessoas.Busca(n.wFornecedor)) p->bdEHFORNECEDOR = true;
  prNotas.Obtem(ChaveNotaNFSe(n.wFornecedor, n.wNrDocInicial)) = std::move(n);
}

void TObjNFSETinus::pImportaNotaAvulsa(const std::string& l, TListaNotasNFSe& prNotas, TListaPessoasNFSe& prPessoas) {
  ++FNotasNoArquivo;
  const std::string wDoc = TextoTinus(l, 170, 20);
  if (TCLIENTES_FORNECEDORES* e = prPessoas.Busca(wDoc)) {
    e->bdEHCLIENTE = true;
  } else {
    TCLIENTES_FORNECEDORES& p = prPessoas.Obtem(wDoc);
    p.bdEHCLIENTE = true;
    p.bdEHFORNECEDOR = false;
    p.bdCNPJCPF = wDoc;
    PreenchePessoaTinus(p, l, cPessoaAvulsa);
  }
  const std::string wNumero = CampoTinus(l, 190, 6);
  FNotaAtual = Trim(wNumero);
  // The note filled aside and kept once read whole: a field that does not read leaves nothing.
  TNF_SERV n;
  ComumTinus(n, FProduto, false, wCidadeIBGE, CampoTinus(l, 255, 4));
  n.wNrDocInicial = n.wNrDocFinal = wNumero;
  n.wDtEmissao = LeDataCampo("data de emissão", Copy(l, 196, 8), fdDDMMAAAA);
  n.wVlrContabil = LeValorCampo("valor da nota", Copy(l, 211, 11), cNumeroTinus);
  n.wAliqISSQN = LeAliquotaCampo("alíquota", Copy(l, 222, 4), cNumeroTinus, faPercentual);
  n.wBaseISSQN = LeValorCampo("base do ISS", Copy(l, 226, 11), cNumeroTinus);
  n.wVlrISSRet = LeValorCampo("ISS retido", Copy(l, 237, 11), cNumeroTinus);
  ConciliaTinus(n, FLancarIsentas);
  ZeraOutrosTinus(n);
  n.wBaseLegal = InteiroTinus(l, 250, 5);
  n.wNotaAvulsa = true;
  n.wIdCliente = wDoc;
  n.wFornecedor = FCNPJEmpresa;
  prNotas.Obtem(ChaveNotaNFSe(n.wFornecedor, n.wNrDocInicial)) = std::move(n);
}

}  // namespace escrita
