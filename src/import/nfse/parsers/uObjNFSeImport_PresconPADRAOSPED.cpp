#include "import/nfse/parsers/uObjNFSeImport_PresconPADRAOSPED.h"

#include "import/nfse/parsers/uObjNFSeImport_Valores.h"
#include "platform/kvt/String_KVT.h"
#include "platform/kvt/XMLX.h"
#include "platform/rtl/StrUtils.h"
#include "platform/rtl/SysUtils.h"
#include "platform/rtl/ValorArquivo.h"

namespace escrita {

namespace uObjNFSeImport_PresconPADRAOSPED_ {
// How the layout writes its amounts: "1.234,56", "1234,56" or "1234.56".
constexpr TFormaNumero cNumeroPrescon = cNumeroQualquerMilhar;
}  // namespace uObjNFSeImport_PresconPADRAOSPED_
using uObjNFSeImport_PresconPADRAOSPED_::cNumeroPrescon;

namespace uObjNFSeImport_PresconPADRAOSPED_ {

std::string TextoPrescon(const TXMLX_Node* prNode, std::string_view prNome) {
  return prNode ? prNode->GetFirstNodeValueByName_Str(prNome) : std::string();
}

// A date of the note: year first with dashes, or day first with slashes or points ("05.03.2024").
std::string DataPrescon(const char* prCampo, const std::string& d, bool prOpcional = false) {
  const std::string w = d.find('-') == std::string::npos ? StringReplace(d, ".", "/", {rfReplaceAll}) : d;
  return prOpcional ? LeDataOpcionalCampo(prCampo, w, fdQualquer) : LeDataCampo(prCampo, w, fdQualquer);
}

// "issretido": blank is 0; a text that is no whole number refuses the note.
int InteiroPrescon(const std::string& prCampo, const std::string& prTexto) {
  int v = 0;
  const TLeituraValor r = LeInteiroArquivo(prTexto, v);
  if (r == lvVazio) return 0;
  if (r != lvValido) throw ECampoNFSe(prCampo, prTexto, MotivoCampoRecusado(r, prCampo, prTexto));
  return v;
}

// The service item in the 01.07 form: written with its point ("01.07", "1.07") or without it
// ("0107", "107", "1401"); blank stays blank.
std::string ItemServicoPADRAOSPED(const std::string& prItem) {
  std::string w = Trim(prItem);
  if (w.empty()) return w;
  if (w.size() > 1 && w[1] == '.') w = "0" + w;
  if (w.size() > 2 && w[2] == '.') return Copy(w, 1, 2) + "." + Copy(w, 4, 2);
  w = PadLeft(w, 4, '0');
  return Copy(w, 1, 2) + "." + Copy(w, 3, 2);
}

}  // namespace uObjNFSeImport_PresconPADRAOSPED_

using namespace uObjNFSeImport_PresconPADRAOSPED_;

// ---- Prescon

TObjNFSeImport_Prescon::TObjNFSeImport_Prescon(TComponent* prOwner) : TObjNFSeImportXMLX(prOwner) {
  FFormatoImp = tfXMLX;
  FNodeXML = "nfe";
}

bool TObjNFSeImport_Prescon::fReconheceArquivo(std::string_view t) {
  for (const char* p : {"nfecabecario", "notacancelada", "nferodape", "valordeducao"})
    if (t.find(p) == std::string_view::npos) return false;
  return true;
}

Currency TObjNFSeImport_Prescon::fRetornaValorPrescon(const std::string& prCampo, const std::string& prValor) {
  return LeValorCampo(prCampo, prValor, cNumeroPrescon);
}

void TObjNFSeImport_Prescon::pAdicionaNotaXML(TXMLX_Node* N, TListaNotasNFSe& prNotas, TListaNotasNFSe& prCanceladas,
                                              TListaPessoasNFSe& prPessoas) {
  if (!N) return;
  const std::vector<TXMLX_Node*> wNotas = N->GetListNodes("NotaFiscal");
  if (wNotas.empty()) {
    GetInformacoesArquivoXMLX(N, prNotas, prCanceladas, prPessoas);
    return;
  }
  // A note with a field that does not convert is refused on its own: the element's other notes
  // are read.
  for (size_t i = 0; i < wNotas.size(); ++i) {
    FNotaAtual.clear();
    try {
      GetInformacoesArquivoXMLX(wNotas[i], prNotas, prCanceladas, prPessoas);
    } catch (const ECampoNFSe& e) {
      AddRecusa(e, "nota " + (FNotaAtual.empty() ? std::to_string(i + 1) : FNotaAtual));
    }
  }
}

void TObjNFSeImport_Prescon::GetInformacoesArquivoXMLX(TXMLX_Node* N, TListaNotasNFSe& prNotas,
                                                       TListaNotasNFSe& /*prCanceladas*/, TListaPessoasNFSe& prPessoas) {
  const TXMLX_Node* C = N->GetFirstNodeName("NfeCabecario");
  const TXMLX_Node* P = N->GetFirstNodeName("DadosPrestador");
  const TXMLX_Node* T = N->GetFirstNodeName("DadosTomador");
  if (!T) T = N->GetFirstNodeName("TomadorServico");
  const TXMLX_Node* L = N->GetFirstNodeName("localServico");
  const TXMLX_Node* D = N->GetFirstNodeName("DetalhesServico");
  const TXMLX_Node* O = N->GetFirstNodeName("Totais");
  if (!P) return;
  const std::string wTomador = TextoPrescon(T, "documento");
  const std::string wPrestador = TextoPrescon(P, "documento");
  FNotaAtual = TextoPrescon(C, "numeroNota");
  TTipoNota wTipo = tnNaoPertence;
  if (!fIsCNPJCPFArquivoValido(wPrestador, wTomador, wTipo)) return;
  const bool wEmitida = wTipo == tnEmitida;
  const TXMLX_Node* wNoPessoa = wEmitida ? T : P;

  TNF_SERV_Prescon n;
  n.wTipoLancSP = wEmitida ? "E" : "R";
  n.wDtEmissao = DataPrescon("dataEmissao", TextoPrescon(C, "dataEmissao"));
  n.wNrDocInicial = n.wNrDocFinal = FNotaAtual;
  n.wChaveNFSe = TextoPrescon(C, "codigoAutenticacao");
  const std::string wCancelada = TextoPrescon(C, "notacancelada");
  // The situation of the note: "notacancelada" 1 is a cancelled note (its situation letter "C",
  // which the entry writer reads as cancelled whatever the layout's code), anything else a regular one.
  pSituacaoNFSe(n, wCancelada == "1");
  n.wSerie = FSerie;
  n.wESpecie = "NFS-e";
  const std::string wDataCanc = TextoPrescon(C, "datacancelamento");
  if (wCancelada == "1" && !wDataCanc.empty())
    n.wDtAnulacao = DataPrescon("datacancelamento", wDataCanc, true);
  n.wFornecedor = TiraTodosSinais(wPrestador);
  n.wIdCliente = TiraTodosSinais(wTomador);
  // The place of service: the service's own, else the provider's city.
  if (!TextoPrescon(L, "cidade").empty()) {
    n.wNomeCidLocPrest = Trim(TextoPrescon(L, "cidade"));
    n.wUFLocPrest = TextoPrescon(L, "uf");
  } else {
    n.wNomeCidLocPrest = Trim(TextoPrescon(P, "municipio"));
    n.wUFLocPrest = TextoPrescon(P, "uf");
  }
  if (FOnTrataCidade) {
    std::string wRetorno;
    n.wCodCidNota = FOnTrataCidade(n.wNomeCidLocPrest, n.wUFLocPrest, "", wRetorno);
  }
  n.wCodAtv = TextoPrescon(D, "codigo");
  n.wCodAtvRamso = fTrataCodAtv(n.wCodAtv, tmXX_XX, true);
  if (!(FZerarCanc && n.wSitucaoSped == "02")) {
    auto V = [](const TXMLX_Node* prGrupo, const char* prNome) {
      return fRetornaValorPrescon(prNome, TextoPrescon(prGrupo, prNome));
    };
    n.wVlrContabil = V(D, "valorServico");
    n.wValorISSQN = V(O, "valorIss");
    n.wVlrPISRet = V(D, "pispasep");
    n.wVlrCofinsRet = V(D, "cofins");
    n.wVlrINSS = V(D, "inss");
    n.wValorIRRF = V(D, "ir");
    n.wVlrCSLLRet = V(D, "csll");
    if (InteiroPrescon("issretido", TextoPrescon(D, "issretido")) == 1) n.wVlrISSRet = n.wValorISSQN;
    n.wAliqISSQN = fRetornaValorPrescon("aliquota", StringReplace(TextoPrescon(D, "aliquota"), "%", "", {rfReplaceAll}));
    n.wBaseISSQN = V(O, "baseCalculo");
    n.wVlrOutras = V(D, "outra");
    n.wVlrMateriais = V(O, "deducaoMaterial");
    n.wVlrDesconto = n.wVlrDescontoTotal = V(O, "descontoIncondicional");
  }
  // Stored once read whole: a refused note leaves neither note nor person. A second note of the
  // key replaces the first.
  const std::string wChave = FNotaAtual + "_" + n.wChaveNFSe + "_" + wPrestador + "_" + wTomador;
  prNotas.Obtem(wChave) = std::move(n);

  if (!wNoPessoa) return;
  const std::string wDocumento = TextoPrescon(wNoPessoa, "documento");
  TCLIENTES_FORNECEDORES* c = prPessoas.Busca(wDocumento);
  if (!c) c = &prPessoas.Obtem(TiraTodosSinais(wDocumento));
  const TCLIENTES_FORNECEDORES wAnterior = *c;
  auto S = [&](const char* prNome) { return TextoPrescon(wNoPessoa, prNome); };
  c->bdNOME = S("razaoSocial");
  c->bdAPELIDO = Copy(c->bdNOME, 1, 20);
  c->bdPARTICIPANTE = c->bdCNPJCPF = TiraTodosSinais(wDocumento);
  c->bdTIPOPESSOA = Length(c->bdCNPJCPF) == 14 ? 0 : 1;
  c->bdENDERECO = S(wEmitida ? "logradouro" : "endereco") + ", " + S("numero");
  c->bdCOMPLEMENTO = S("complemento");
  c->bdBAIRRO = S("bairro");
  c->bdNOMCID = S(wEmitida ? "cidade" : "municipio");
  c->bdUF = S("uf");
  c->bdCEP = SoNumeros(S("cep"));
  if (wEmitida) {
    c->bdIE = S("ie");
    c->bdEMAIL = S("email");
    c->bdEHCLIENTE = true;
    c->bdEHFORNECEDOR = false;
  } else {
    c->bdIE = "ISENTO";
    c->bdIM = S("im");
    c->bdFONE = S("tel");
    c->bdEHCLIENTE = false;
    c->bdEHFORNECEDOR = true;
  }
  c->CompletaCom(wAnterior);
}

// ---- PADRAOSPED

TObjNFSEImport_PADRAOSPED::TObjNFSEImport_PADRAOSPED(TComponent* prOwner) : TObjNFSeImportXMLX(prOwner) {
  FNodeXML = "Nfse";
  FFormatoImp = tfXML;
  FListaNodeCaseSensitive = true;
  // Every file is read inside the main element (in memory: the file is not written).
  FAddMainNode = true;
}

bool TObjNFSEImport_PADRAOSPED::fReconheceArquivo(std::string_view t) {
  return t.find("<nfse><consultanfse numeronfse") != std::string_view::npos;
}

std::string TObjNFSEImport_PADRAOSPED::fRetornaCPFCNPJ(const std::string& prCPFCNPJ) {
  if (TCNPJ_CPF_CEI_CAEPF_KVT::IsCPFCNPJValido(prCPFCNPJ)) return prCPFCNPJ;
  return PadLeft(prCPFCNPJ, prCPFCNPJ.size() > 11 ? 14 : 11, '0');
}

void TObjNFSEImport_PADRAOSPED::pAdicionaNotaXML(TXMLX_Node* N, TListaNotasNFSe& prNotas, TListaNotasNFSe& prCanceladas,
                                                 TListaPessoasNFSe& prPessoas) {
  TObjNFSeImportXMLX::pAdicionaNotaXML(N, prNotas, prCanceladas, prPessoas);
  if (!N) return;
  const TXMLX_Node* Q = N->GetChildByName("ConsultaNfse");
  // An element without the query or without its number is no note of the layout.
  const TXMLX_Node* wNumero = Q ? Q->AttributeByName("NumeroNfse") : nullptr;
  if (!wNumero || Trim(wNumero->FValue).empty()) return;
  const TXMLX_Node* T = Q->GetChildByName("TomadorServico");
  const TXMLX_Node* P = Q->GetChildByName("PrestadorServico");
  auto S = [&](const char* prNome) { return Q->GetNodeValueByName_Str(prNome); };
  FNotaAtual = Trim(wNumero->FValue);

  TNF_SERV n;
  n.wNrDocInicial = n.wNrDocFinal = FNotaAtual;
  n.wCodAtvRamso = ItemServicoPADRAOSPED(S("ItemServico"));
  n.wDtEmissao = LeDataCampo("DataEmissao", S("DataEmissao"), fdDiaMesAno);
  pSituacaoNFSe(n, S("SituacaoNfse") != "Ativa");
  auto V = [&](const char* prNome) { return LeValorCampo(prNome, Q->GetFirstNodeValueByName_Str(prNome), cNumeroPrescon); };
  n.wVlrINSS = V("ValorInss");
  n.wVlrPISRet = V("ValorPis");
  n.wValorIRRF = V("ValorIrrf");
  n.wBaseISSQN = V("ValorBaseCalculo");
  n.wAliqISSQN = V("Aliquota");
  n.wVlrCSLLRet = V("ValorIsll");
  n.wValorISSQN = V("ValorIss");
  n.wVlrContabil = V("ValorNfse");
  n.wVlrCofinsRet = V("ValorCofins");
  const std::string wTomador = T ? fRetornaCPFCNPJ(T->GetNodeValueByName_Str("CnpjCpf")) : std::string();
  const std::string wPrestador = P ? fRetornaCPFCNPJ(P->GetNodeValueByName_Str("CnpjCpf")) : std::string();
  n.wIdCliente = wTomador;
  n.wFornecedor = wPrestador;
  const bool wEmitida = PrestadorEhEmpresa(wPrestador);
  prNotas.Obtem(ChaveNotaNFSe(n.wFornecedor, n.wNrDocInicial)) = std::move(n);

  const std::string wChave = wEmitida ? wTomador : wPrestador;
  TCLIENTES_FORNECEDORES* c = prPessoas.Busca(wChave);
  if (!c) c = &prPessoas.Obtem(wChave);
  const TCLIENTES_FORNECEDORES wAnterior = *c;
  const TXMLX_Node* wLado = wEmitida && T ? T : P;
  if (!wLado) return;
  auto L = [&](const char* prNome) { return wLado->GetNodeValueByName_Str(prNome); };
  c->bdCNPJCPF = wLado == T ? wTomador : wPrestador;
  c->bdUF = L("Uf");
  c->bdIM = L("InscricaoMunicipal");
  c->bdIE = L("InscricaoEstadual");
  c->bdCEP = L("Cep");
  c->bdNOME = L("RazaoSocialNome");
  c->bdPAIS = L("Pais");
  c->bdBAIRRO = L("Bairro");
  c->bdNOMCID = L("Cidade");
  c->bdENDERECO = L("Endereco");
  if (!c->bdENDERECO.empty() && !L("NumeroEndereco").empty()) c->bdENDERECO += ", " + L("NumeroEndereco");
  c->bdCOMPLEMENTO = L("Complemento");
  c->CompletaCom(wAnterior);
}

namespace uObjNFSeImport_PresconPADRAOSPED_ {
const bool gRegistro = (RegisterComponentClass<TObjNFSeImport_Prescon>(), RegisterComponentClass<TObjNFSEImport_PADRAOSPED>(), true);
}  // namespace uObjNFSeImport_PresconPADRAOSPED_

}  // namespace escrita
