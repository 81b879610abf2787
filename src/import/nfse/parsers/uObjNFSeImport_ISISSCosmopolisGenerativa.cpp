#include "import/nfse/parsers/uObjNFSeImport_ISISSCosmopolisGenerativa.h"
#include "import/nfse/uMensagensNFSe.h"

#include <algorithm>
#include <vector>

#include "import/nfse/parsers/uObjNFSeImport_Valores.h"
#include "platform/enlace/Funcoes_Unificado.h"
#include "platform/kvt/String_KVT.h"
#include "platform/kvt/XMLX.h"
#include "platform/rtl/Encoding.h"
#include "platform/rtl/StrUtils.h"
#include "platform/rtl/SysUtils.h"

namespace escrita {

namespace uObjNFSeImport_ISISSCosmopolisGenerativa_ {
// How the layout writes its amounts: "1234.56" or "1234,56", no grouping.
constexpr TFormaNumero cNumeroISISS = cNumeroQualquer;
}  // namespace uObjNFSeImport_ISISSCosmopolisGenerativa_
using uObjNFSeImport_ISISSCosmopolisGenerativa_::cNumeroISISS;

namespace uObjNFSeImport_ISISSCosmopolisGenerativa_ {

// The Generativa export writes its numbers "1.5" or "15,00", without grouping.
constexpr TFormaNumero cNumeroGenerativa = cNumeroQualquer;

// The city code the host gives for a city name (empty without the callback).
std::string CidadeHost(const TOnTrataCidade& prCallback, const std::string& prCidade) {
  if (!prCallback) return {};
  std::string wRetorno;
  return prCallback(prCidade, "", "0", wRetorno);
}

}  // namespace uObjNFSeImport_ISISSCosmopolisGenerativa_

using namespace uObjNFSeImport_ISISSCosmopolisGenerativa_;

// ---- ISISS

TObjNFSEImport_ISISS::TObjNFSEImport_ISISS(TComponent* prOwner) : TObjNFSeImport(prOwner) { FFormatoImp = tfTXT; }

void TObjNFSEImport_ISISS::ExtrairDados(TListaNotasNFSe& prNotas, TListaPessoasNFSe& prPessoas,
                                        TListaNotasNFSe& prCanceladas) {
  TObjNFSeImport::ExtrairDados(prNotas, prPessoas, prCanceladas);
  ExtrairDadosUnificado(prNotas, prPessoas, prCanceladas);
}

void TObjNFSEImport_ISISS::pAdicionaNotaTXT(const std::string& prLinha, TListaNotasNFSe& prNotas,
                                            TListaNotasNFSe& /*prCanceladas*/, TListaPessoasNFSe& prPessoas) {
  if (prLinha.rfind("T2", 0) != 0) return;
  ++FNotasNoArquivo;
  auto F = [&prLinha](int i) { return fRetornaCampoTXT(i, prLinha, '|'); };
  // An empty amount reads 0; a text that does not convert refuses the line alone.
  auto V = [&](const char* prNome, int i) {
    const std::string w = Trim(F(i));
    return w.empty() ? Currency() : LeValorCampo(prNome, w, cNumeroQualquer);
  };
  const std::string wChave = F(2);
  FNotaAtual = Trim(wChave);
  TNF_SERV n;  // a later line of the same number replaces the note
  n.wNrDocInicial = n.wNrDocFinal = F(2);
  n.wDtEmissao = LeDataOpcionalCampo("data de emissão", F(24), fdDiaMesAno);
  if (n.wDtEmissao.empty()) n.wDtEmissao = LeDataCampo("data", F(3), fdDiaMesAno);
  n.wESpecie = "NFS-e";
  n.wCondicao = "V";
  n.wTipoObs = "F";
  n.wCFOP = "5.124-999";
  n.wTipoLancSP = "E";
  n.wChaveNFSe = F(22);
  n.wProduto = FProduto;
  const bool wCancelada = !LeDataOpcionalCampo("data de cancelamento", F(4), fdDiaMesAno).empty();
  n.wSitucaoSped = wCancelada ? "02" : "00";
  n.wSitDocumento = wCancelada ? "1" : "0";
  if (!(FZerarCanc && wCancelada)) {
    n.wVlrContabil = V("valor do serviço", 14);
    n.wValorIRRF = V("IR retido", 15);
    n.wAliqISSQN = V("alíquota do ISS", 16);
    n.wValorISSQN = V("valor do ISS", 17);
    n.wVlrDeducoes = V("deduções", 19);
    n.wBaseISSQN = V("base do ISS", 20);
    if (n.wBaseISSQN != n.wVlrContabil) {
      const Currency d = n.wVlrContabil - n.wBaseISSQN;
      (FLancarIsentas ? n.wVlrIsentas : n.wVlrOutras) = d;
      if (n.wVlrContabil > Currency()) n.wReducISSQN = d * Currency(100) / n.wVlrContabil;
    }
  }
  const bool wTomador = !Trim(F(6)).empty();
  if (wTomador) {
    n.wUFNota = Trim(F(11));
    n.wIdCliente = Trim(F(7));
  } else {
    n.wUFNota = FCliDiversosUF;
    n.wIdCliente = FCliDiversosCNPJ;
  }
  n.wFornecedor = FCNPJEmpresa;  // every note is issued by the company
  if (wTomador && !prPessoas.Busca(n.wIdCliente)) {
    TCLIENTES_FORNECEDORES& p = prPessoas.Obtem(n.wIdCliente);
    p.bdEHCLIENTE = true;
    p.bdEHFORNECEDOR = false;
    p.bdCNPJCPF = F(7);
    p.bdTIPOPESSOA = F(6) == "CNPJ" ? 0 : 1;
    p.bdNOME = p.bdAPELIDO = p.bdCONTA = F(5);
    p.bdENDERECO = F(9);
    p.bdCEP = F(12);
    p.bdNOMCID = F(10);
    p.bdUF = F(11);
    p.bdIE = "ISENTO";
    p.bdEMAIL = F(13);
    p.bdIM = F(8);
    if (FOnTrataCidade) n.wCodCidNota = p.bdCODCID = CidadeHost(FOnTrataCidade, p.bdNOMCID);
  }
  prNotas.Obtem(wChave) = std::move(n);
}

// ---- Cosmópolis

TObjNFSEImport_Cosmopolis::TObjNFSEImport_Cosmopolis(TComponent* prOwner) : TObjNFSeImportXMLX(prOwner) {
  FNodeXML = "NFE";
  FFormatoImp = tfXML;
  FListaNodes = {"NFE", "NotaFiscal"};
}

void TObjNFSEImport_Cosmopolis::pAdicionaNotaXML(TXMLX_Node* n, TListaNotasNFSe& prNotas,
                                                 TListaNotasNFSe& /*prCanceladas*/, TListaPessoasNFSe& prPessoas) {
  if (!n) return;
  auto S = [](const TXMLX_Node* x, const char* prNome) { return x ? x->GetNodeValueByName_Str(prNome) : std::string(); };
  auto N = [](const TXMLX_Node* x, const char* prNome) { return fValorElementoNFSe(x, prNome, cNumeroISISS, beFilho); };
  const TXMLX_Node* prest = n->GetChildByName("DadosPrestador");
  if (!prest || !PrestadorEhEmpresa(S(prest, "documento"))) {
    const std::string m = MsgArquivoLidoNaoPertenceNFSe(FArquivoAtual);
    AddMensagemRecusa(m, true);
    return;
  }
  TNF_SERV r;
  r.wESpecie = "NFS-e";
  r.wCondicao = "V";
  r.wTipoObs = "F";
  r.wCFOP = "5.124-999";
  r.wCodCidNota = "0";
  r.wProduto = FProduto;
  r.wSitucaoSped = "00";
  r.wTipoLancSP = "E";
  if (const TXMLX_Node* h = n->GetChildByName("NfeCabecario")) {
    r.wChaveNFSe = S(h, "codigoAutenticacao");
    r.wSitucaoSped = "0" + Trim(S(h, "notacancelada"));
    r.wNrDocInicial = r.wNrDocFinal = S(h, "numeroNota");
    r.wDtEmissao = LeDataCampo("dataEmissao", S(h, "dataEmissao"), fdDiaMesAno);
    FNotaAtual = Trim(r.wNrDocInicial);
  }
  if (const TXMLX_Node* d = n->GetChildByName("DetalhesServico")) {
    r.wDescServico = S(d, "descricao");
    r.wVlrContabil = N(d, "valorServico");
    r.wCodAtvSer = S(d, "codigo");
    // The rate is written with two decimals: its digits are hundredths (5.00 is 5).
    int64_t wCentesimos = 0;
    if (TryStrToInt64(SoNumeros(Copy(S(d, "aliquota"), 1, 10)), wCentesimos))
      r.wAliqISSQN = Currency(wCentesimos) / Currency(100);
    r.wVlrINSS = N(d, "inss");
    r.wValorIRRF = N(d, "ir");
    r.wVlrCSLLRet = N(d, "csll");
    r.wVlrCofinsRet = N(d, "cofins");
    r.wVlrPISRet = N(d, "pispasep");
    r.wVlrOutras = N(d, "outra");
    r.wVlrISSRet = N(d, "issretido");
    r.wObservacao = S(d, "obs");
  }
  if (const TXMLX_Node* t = n->GetChildByName("Totais")) {
    r.wBaseISSQN = N(t, "baseCalculo");
    r.wVlrMateriais = N(t, "deducaoMaterial");
    r.wValorISSQN = N(t, "valorIss");
    r.wVlrNFDeducoes = N(t, "valorDeducao");
  }
  r.wFornecedor = FCNPJEmpresa;
  std::string wChavePessoa;
  TCLIENTES_FORNECEDORES p;
  const TXMLX_Node* k = n->GetChildByName("DadosTomador");
  if (k) {
    // A taker abroad is keyed by its name.
    wChavePessoa = Trim(S(k, "uf")) == "EX" ? S(k, "razaoSocial") : S(k, "documento");
    r.wIdCliente = wChavePessoa;
    if (const TCLIENTES_FORNECEDORES* e = prPessoas.Busca(wChavePessoa)) p = *e;
    p.bdEHCLIENTE = true;
    p.bdCNPJCPF = wChavePessoa;
    p.bdTIPOPESSOA = Length(wChavePessoa) == 11 ? 1 : 0;
    p.bdNOME = p.bdAPELIDO = p.bdCONTA = S(k, "razaoSocial");
    const std::string wNumero = S(k, "numero");
    p.bdENDERECO = wNumero == "0000" ? S(k, "logradouro") : S(k, "logradouro") + "," + wNumero;
    p.bdCEP = Trim(S(k, "cep"));
    p.bdBAIRRO = Trim(S(k, "bairro"));
    p.bdNOMCID = Trim(S(k, "cidade"));
    p.bdEMAIL = Trim(S(k, "email"));
    p.bdUF = Trim(S(k, "uf"));
    r.wUFNota = p.bdUF;
    if (FOnTrataCidade) r.wCodCidNota = p.bdCODCID = CidadeHost(FOnTrataCidade, p.bdNOMCID);
    if (const TCLIENTES_FORNECEDORES* e = prPessoas.Busca(wChavePessoa)) p.CompletaCom(*e);
  }
  if (r.wSitucaoSped == "01") r.wSitucaoSped = "02";  // flagged cancelled
  if (FZerarCanc && r.wSitucaoSped == "02") {
    for (Currency* c : {&r.wVlrContabil, &r.wAliqISSQN, &r.wVlrINSS, &r.wValorIRRF, &r.wVlrPISRet, &r.wVlrCofinsRet,
                        &r.wVlrCSLLRet, &r.wVlrOutras, &r.wVlrISSRet, &r.wBaseISSQN, &r.wVlrMateriais, &r.wValorISSQN,
                        &r.wVlrNFDeducoes})
      *c = Currency();
    r.wObservacao = "NFS-e Cancelada";
  }
  prNotas.Obtem(std::to_string(prNotas.Count())) = std::move(r);
  if (k) prPessoas.Obtem(wChavePessoa) = std::move(p);
}

// ---- Generativa

TObjNFSEImport_Generativa::TObjNFSEImport_Generativa(TComponent* prOwner) : TObjNFSeImport(prOwner) {
  FFormatoImp = tfTXT;
}

void TObjNFSEImport_Generativa::ExtrairDados(TListaNotasNFSe& prNotas, TListaPessoasNFSe& prPessoas,
                                             TListaNotasNFSe& prCanceladas) {
  TObjNFSeImport::ExtrairDados(prNotas, prPessoas, prCanceladas);
  ExtrairDadosUnificado(prNotas, prPessoas, prCanceladas);
}

std::string TObjNFSEImport_Generativa::fUTF8ToAnsi(const std::string& prTexto) {
  // The file was decoded from its own bytes as a whole (UTF-8 when all of it is, else Windows-1252):
  // a field written in UTF-8 inside a Windows-1252 file comes back to its bytes and is read as UTF-8.
  const std::string wBytes = EncodeText(prTexto, teWindows1252);
  if (DecodeText(wBytes, teWindows1252) != prTexto) return prTexto;  // not all of it Windows-1252
  if (!IsValidUtf8(wBytes)) return prTexto;
  const std::string w = DecodeText(wBytes, teUTF8);
  return w.empty() ? prTexto : w;
}

void TObjNFSEImport_Generativa::pAdicionaNotaTXT(const std::string& prLinha, TListaNotasNFSe& prNotas,
                                                 TListaNotasNFSe& /*prCanceladas*/, TListaPessoasNFSe& prPessoas) {
  const bool wNota = prLinha.rfind("20", 0) == 0;
  const bool wImposto = prLinha.rfind("30|", 0) == 0;
  if (!wNota && !wImposto) return;
  const std::vector<std::string> f = TString_KVT::Split(prLinha, '|');  // from 0, the record code
  auto C = [&f](size_t i) { return i < f.size() ? f[i] : std::string(); };
  if (wImposto) {
    // A withholding of the last note record read whole; none before it, or after a refused one:
    // ignored (never the note before).
    TNF_SERV* n = NotaDoRegistro();
    if (!n) return;
    const std::string wNome = Trim(C(1));
    const Currency v = LeValorCampo(wNome, C(3), cNumeroGenerativa);
    if (wNome == "COFINS") n->wVlrCofinsRet = v;
    else if (wNome == "CSLL") n->wVlrCSLLRet = v;
    else if (wNome == "INSS") n->wVlrINSS = v;
    else if (wNome == "IR") {
      n->wValorIRRF = v;
      n->wAliqIRRF = LeAliquotaCampo("alíquota do IR", C(2), cNumeroGenerativa, faPercentual);
    } else if (wNome == "PIS") n->wVlrPISRet = v;
    return;
  }
  ++FNotasNoArquivo;
  // The note before, with its withholdings, enters the list; this one is filled aside and waits for
  // its records "30" once read whole.
  GuardaNotaDoRegistro(prNotas);
  TNF_SERV n;
  n.wCFOP = "5124999";
  n.wCodCidNota = "0";
  n.wCondicao = wCondPag;
  n.wESpecie = wEspecie;
  n.wSerie = wSerie;
  n.wTipoLancSP = "E";
  n.wNrDocInicial = n.wNrDocFinal = C(2);
  FNotaAtual = Trim(C(2));
  n.wDtEmissao = LeDataCampo("data de emissão", C(4), fdDiaMesAno);
  n.wUFNota = C(35);
  {
    std::string w = C(45);
    const size_t i = w.find_first_not_of('0');
    n.wCodAtvSer = i == std::string::npos ? std::string() : w.substr(i);
  }
  const int wSituacao = StrToIntDef(Trim(C(24)), 0);
  switch (wSituacao) {
    case 2: n.wSitDocumento = "C"; break;
    case 3: n.wSitDocumento = "A"; break;
    case 4: n.wSitDocumento = "I"; break;
    case 5: n.wSitDocumento = "R"; break;
    default: n.wSitDocumento = "N"; break;
  }
  if (wSituacao == 2) n.wObservacao = "NFSe cancelada";
  n.wVlrContabil = LeValorCampo("valor da nota", C(47), cNumeroGenerativa);
  n.wBaseISSQN = n.wBaseIRRF = LeValorCampo("base do ISS", C(50), cNumeroGenerativa);
  n.wAliqISSQN = LeAliquotaCampo("alíquota", C(51), cNumeroGenerativa, faPercentual);
  n.wValorISSQN = LeValorCampo("valor do ISS", C(52), cNumeroGenerativa);
  n.wVlrISSRet = LeValorCampo("ISS retido", C(53), cNumeroGenerativa);
  n.wChaveNFSe = C(6);
  n.wProduto = FProduto;
  n.wSitucaoSped = wSituacao == 2 ? "02" : "00";
  if (n.wBaseISSQN < n.wVlrContabil) (FLancarIsentas ? n.wVlrIsentas : n.wVlrOutras) = n.wVlrContabil - n.wBaseISSQN;

  n.wIdCliente = n.wUFNota != "EX" ? Trim(C(28)) : fUTF8ToAnsi(C(29));
  // A client without document in Brazil is the participant of diverse clients, already registered:
  // no person is written for it.
  const bool wDiversos = n.wIdCliente.empty() && n.wUFNota != "EX";
  if (wDiversos) {
    n.wUFNota = FCliDiversosUF;
    n.wIdCliente = FCliDiversosCNPJ;
  }
  n.wFornecedor = FCNPJEmpresa;  // every note is issued by the company
  if (!wDiversos && !n.wIdCliente.empty() && !prPessoas.Busca(n.wIdCliente)) {
    TCLIENTES_FORNECEDORES& p = prPessoas.Obtem(n.wIdCliente);
    p.bdCNPJCPF = Trim(C(28));
    p.bdTIPOPESSOA = Length(p.bdCNPJCPF) == 14 ? 0 : 1;
    p.bdEHCLIENTE = true;
    p.bdEHFORNECEDOR = false;
    p.bdNOME = p.bdAPELIDO = fUTF8ToAnsi(C(29));
    p.bdENDERECO = fUTF8ToAnsi(C(30) + "," + C(31));
    p.bdCOMPLEMENTO = fUTF8ToAnsi(C(32));
    p.bdCEP = C(36);
    p.bdBAIRRO = fUTF8ToAnsi(C(33));
    p.bdNOMCID = RemoveAcentos(fUTF8ToAnsi(C(34)));
    p.bdUF = C(35);
    p.bdIE = "ISENTO";
    if (FOnTrataCidade) n.wCodCidNota = p.bdCODCID = CidadeHost(FOnTrataCidade, p.bdNOMCID);
  }
  if (FZerarCanc && n.wSitucaoSped == "02")
    for (Currency* c : {&n.wVlrContabil, &n.wVlrDeducoes, &n.wVlrISSRet, &n.wVlrINSS, &n.wValorIRRF, &n.wVlrPISRet,
                        &n.wVlrCofinsRet, &n.wVlrCSLLRet, &n.wValorISSQN, &n.wBaseISSQN, &n.wAliqISSQN, &n.wReducISSQN,
                        &n.wVlrIsentas, &n.wVlrOutras, &n.wVlrAcresIR, &n.wVlrMateriais, &n.wVlrSubEmpreitada,
                        &n.wVlrLocacao, &n.wVlrPIS_LR, &n.wVlrCofins_LR})
      *c = Currency();
  LeRegistroNota(std::to_string(prNotas.Count()), std::move(n));
}

}  // namespace escrita
