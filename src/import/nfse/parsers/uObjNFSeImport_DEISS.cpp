#include "import/nfse/parsers/uObjNFSeImport_DEISS.h"
#include "platform/kvt/Numeric_KVT.h"

#include <cctype>
#include <utility>

#include "import/nfse/parsers/uObjNFSeImport_Valores.h"
#include "platform/enlace/Funcoes_Unificado.h"
#include "platform/kvt/XMLX.h"
#include "platform/rtl/StrUtils.h"
#include "platform/rtl/SysUtils.h"

namespace escrita {

namespace uObjNFSeImport_DEISS_ {

// How the layouts write their amounts: the text records digits with two implied decimals
// ("150000" is 1.500,00, a rate "00200" is 2 %); Santana's XML "1.234,56", "1234,56" or "1234.56".
constexpr TFormaNumero cNumeroDEISS{.Decimal = mdVirgula, .Milhar = false, .Centavos = 2};
constexpr TFormaNumero cNumeroSantana = cNumeroQualquerMilhar;

// A field of a fixed-column line (positions from 1, in characters), trimmed; empty past the end.
std::string CampoDs(const std::string& L, int prInicio, int prTamanho) { return Trim(Copy(L, prInicio, prTamanho)); }
// An amount field of a text record (positions from 1) in the layout's written form.
Currency CentavosDs(const std::string& L, int prInicio, int prTamanho, const char* prCampo) {
  return LeValorCampo(prCampo, Copy(L, prInicio, prTamanho), cNumeroDEISS);
}
bool OitoDigitosDs(const std::string& s) {
  if (s.size() != 8) return false;
  for (char c : s)
    if (!std::isdigit(static_cast<unsigned char>(c))) return false;
  return true;
}
TXMLX_Node* PrimeiroDs(const TXMLX_Node* n, std::string_view prNome) { return n ? n->GetFirstNodeName(prNome) : nullptr; }
std::string TxtDs(const TXMLX_Node* n, std::string_view prNome) {
  const TXMLX_Node* e = n ? n->GetChildByName(prNome) : nullptr;
  return e ? Trim(e->FValue) : std::string();
}
std::string TxtPrimeiroDs(const TXMLX_Node* n, std::string_view prNome) {
  const TXMLX_Node* e = PrimeiroDs(n, prNome);
  return e ? Trim(e->FValue) : std::string();
}
// The issue date of a short record (positions 25 to 34, day/month/year) as yyyymmdd; "" when the
// field holds no date: the line is then no short record.
std::string DataCurtaDs(const std::string& L) {
  const std::string t = Trim(CampoDs(L, 25, 10));
  // Day/month/year, or its eight digits whatever marks them apart, by the one date reading.
  for (const auto& [wTexto, wForma] : {std::pair{t, fdDiaMesAno}, std::pair{SoNumeros(t), fdDDMMAAAA}}) {
    try {
      return LeDataCampo("data de emissão", wTexto, wForma);
    } catch (const ECampoArquivo&) {
    }
  }
  return {};
}

}  // namespace uObjNFSeImport_DEISS_


TObjNFSeImport_DEISS::TObjNFSeImport_DEISS(TComponent* prOwner) : TObjNFSEImport_Abrasf(prOwner) {
  FFormatoImp = tfXML;
}

bool TObjNFSeImport_DEISS::fReconheceArquivo(std::string_view t) {
  using namespace uObjNFSeImport_DEISS_;
  auto Tem = [&](std::string_view s) { return t.find(s) != std::string_view::npos; };
  if (Tem("link_nf-e") && Tem("cnpj_tomador") && Tem("valor_total")) return true;
  return !t.empty() && t.front() == '<' && Tem("<assinatura") && Tem(">santana de") && Tem("<nfse");
}

std::string TObjNFSeImport_DEISS::fConversaoEncoding(const std::string& prTexto) {
  using namespace uObjNFSeImport_DEISS_;
  return fDecodificaUtf8NFSe(prTexto);
}

void TObjNFSeImport_DEISS::ExtrairDados(TListaNotasNFSe& prNotas, TListaPessoasNFSe& prPessoas,
                                        TListaNotasNFSe& prCanceladas) {
  using namespace uObjNFSeImport_DEISS_;
  TObjNFSeImport::ExtrairDados(prNotas, prPessoas, prCanceladas);
  // Each file in its own format: the text ones through the line loop, the others as XML.
  TListaArquivosNFSe wTodos;
  if (FListArqs && !FListArqs->empty())
    wTodos = *FListArqs;
  else
    for (const std::string& e : EntradasLeitura()) wTodos.push_back({e, 0});
  TListaArquivosNFSe wTXT, wXML;
  for (const TArquivoNFSe& a : wTodos) (UpperCase(a.FTexto).find(".TXT") != std::string::npos ? wTXT : wXML).push_back(a);
  TListaArquivosNFSe* wLista = FListArqs;
  const std::string wCaminho = FCaminho;
  FCaminho.clear();
  try {
    if (!wTXT.empty()) {
      FFormatoImp = tfTXT;
      FNodeXML.clear();
      // One file at a time: a line that is no record is told only once its file shows records.
      for (const TArquivoNFSe& a : wTXT) {
        TListaArquivosNFSe wUm{a};
        FListArqs = &wUm;
        FLinhaNoArquivo = 0;
        FLinhasSemRegistro.clear();
        CarregarTXT(prNotas, prPessoas, prCanceladas);
      }
      FLinhasSemRegistro.clear();
    }
    if (!wXML.empty()) {
      FListArqs = &wXML;
      FFormatoImp = tfXML;
      FNodeXML = "NFSE";
      CarregarXML(prNotas, prPessoas, prCanceladas, "");
    }
  } catch (...) {
    FListArqs = wLista;
    FCaminho = wCaminho;
    throw;
  }
  FListArqs = wLista;
  FCaminho = wCaminho;
}

void TObjNFSeImport_DEISS::pAdicionaNotaTXT(const std::string& prLinha, TListaNotasNFSe& prNotas,
                                            TListaNotasNFSe& /*prCanceladas*/, TListaPessoasNFSe& prPessoas) {
  using namespace uObjNFSeImport_DEISS_;
  const std::string& L = prLinha;
  ++FLinhaNoArquivo;
  if (L.find("ListaGeralKVT") != std::string::npos || Trim(L).empty()) return;
  if (OitoDigitosDs(CampoDs(L, 24, 8))) {
    RecusaLinhasSemRegistro();
    RegistroDetalhado(L, prNotas, prPessoas);
    return;
  }
  if (Copy(L, 1, 2) == "NF" || Copy(L, 2, 2) == "NF") return;
  if (!DataCurtaDs(L).empty()) {
    RecusaLinhasSemRegistro();
    RegistroCurto(L, prNotas, prPessoas);
    return;
  }
  // Neither record (a total, a line of another layout): refused once the file shows records; a
  // file without any is told as a file without notes of the layout.
  FLinhasSemRegistro.push_back(FLinhaNoArquivo);
  if (FNotasNoArquivo > 0) RecusaLinhasSemRegistro();
}

void TObjNFSeImport_DEISS::RecusaLinhasSemRegistro() {
  for (int l : FLinhasSemRegistro)
    AddRecusa(ECampoNFSe("linha", std::string(),
                         "Linha que não é nota do leiaute (nem registro detalhado, nem resumido, nem cabeçalho)"),
              "linha " + std::to_string(l));
  FLinhasSemRegistro.clear();
}

void TObjNFSeImport_DEISS::RegistroDetalhado(const std::string& L, TListaNotasNFSe& prNotas,
                                             TListaPessoasNFSe& prPessoas) {
  using namespace uObjNFSeImport_DEISS_;
  ++FNotasNoArquivo;
  const std::string wNumero = CampoDs(L, 16, 8), wCodServ = CampoDs(L, 56, 6), wTomador = CampoDs(L, 209, 14);
  FNotaAtual = wNumero;
  // Read before anything is stored: a field that does not convert leaves nothing of the line.
  TNF_SERV n;
  n.wNrDocInicial = n.wNrDocFinal = wNumero;
  n.wDtEmissao = CampoDs(L, 24, 8);
  n.wCodServ = n.wCodAtv = n.wCodAtvSer = wCodServ;
  n.wVlrContabil = CentavosDs(L, 62, 14, "valor");
  n.wVlrDeducoes = CentavosDs(L, 76, 14, "deduções");
  n.wValorISSQN = CentavosDs(L, 90, 14, "ISS");
  n.wSitTrib = n.wTipoNotaITJ = CampoDs(L, 105, 1);
  n.wNomeCidNota = CampoDs(L, 106, 50);
  n.wUFNota = CampoDs(L, 156, 2);
  n.wIdCliente = wTomador;
  n.wVlrINSS = CentavosDs(L, 867, 14, "INSS");
  n.wValorIRRF = CentavosDs(L, 881, 14, "IRRF");
  n.wVlrCSLLRet = CentavosDs(L, 895, 14, "CSLL");
  n.wVlrCofinsRet = CentavosDs(L, 909, 14, "COFINS");
  n.wVlrPISRet = CentavosDs(L, 923, 14, "PIS");
  n.wVlrISSRet = CentavosDs(L, 951, 14, "ISS retido");
  n.wNFSeSubs = CampoDs(L, 965, 8);
  n.wObservacao = CampoDs(L, 982, 255);
  n.wBaseISSQN = n.wVlrContabil - n.wVlrDeducoes;
  n.wAliqISSQN = n.wBaseISSQN > Currency() ? RoundCurrency(n.wValorISSQN / n.wBaseISSQN * Currency(100), 4) : Currency();
  n.wCFOP = "5.124-999";
  n.wTipoLancSP = "E";
  n.wFornecedor = fRetornaCNPJCPFFormatado(SoNumeros(FCNPJEmpresa));
  n.wESpecie = wEspecie;
  n.wSerie = FSerie;
  n.wCondicao = FCondPag;
  n.wTipoRecolhimento = wTipoRecolhimento;
  n.wTipoJoinv = wTipo;
  if (n.wSitTrib != "C") {
    n.wSitucaoSped = "00";
    n.wTipoNFGISS = "1";
  } else {
    n.wSitucaoSped = "02";
    n.wTipoRecolhimento = "C";
    n.wTipoNFGISS = "2";
    if (FZerarCanc) n.pCancelaNFSe();
  }
  prNotas.Obtem(wNumero + wCodServ + wTomador) = std::move(n);
  if (prPessoas.Busca(wTomador)) return;
  TCLIENTES_FORNECEDORES& P = prPessoas.Obtem(wTomador);
  P.bdEHCLIENTE = true;
  P.bdEHFORNECEDOR = false;
  P.bdTIPOPESSOA = UpperCase(CampoDs(L, 158, 1)) == "F" ? 1 : 0;
  if (wTomador == "99999999999999") P.bdTIPOPESSOA = 2;
  P.bdPAIS = CampoDs(L, 159, 50);
  P.bdCNPJCPF = wTomador;
  P.bdNOME = CampoDs(L, 223, 100);
  P.bdAPELIDO = Copy(P.bdNOME, 1, 20);
  P.bdNOMCID = CampoDs(L, 323, 50);
  P.bdUF = CampoDs(L, 373, 2);
  P.bdBAIRRO = CampoDs(L, 377, 50);
  const std::string wTipoLog = CampoDs(L, 427, 2), wRua = CampoDs(L, 429, 50);
  P.bdENDERECO = wTipoLog.empty() ? wRua : wTipoLog + " " + wRua;
  P.bdCEP = CampoDs(L, 485, 8);
  P.bdCOMPLEMENTO = CampoDs(L, 493, 50);
  P.bdFONE = CampoDs(L, 543, 10);
  P.bdEMAIL = CampoDs(L, 612, 60);
}

void TObjNFSeImport_DEISS::RegistroCurto(const std::string& L, TListaNotasNFSe& prNotas,
                                         TListaPessoasNFSe& prPessoas) {
  using namespace uObjNFSeImport_DEISS_;
  ++FNotasNoArquivo;
  const std::string wNumero = CampoDs(L, 1, 8), wCodServ = CampoDs(L, 49, 8), wTomador = CampoDs(L, 274, 18);
  FNotaAtual = wNumero;
  TNF_SERV n;
  n.wNrDocInicial = n.wNrDocFinal = wNumero;
  n.wChaveNFSe = CampoDs(L, 9, 16);
  n.wDtEmissao = DataCurtaDs(L);
  const bool wCancelada = UpperCase(CampoDs(L, 35, 10)) == "CANCELADA";
  n.wSitTrib = wCancelada ? "C" : "N";
  n.wTipoNFGISS = wCancelada ? "2" : "1";
  n.wCodServ = wCodServ;
  n.wAliqISSQN = LeAliquotaCampo("alíquota", Copy(L, 57, 5), cNumeroDEISS, faPercentual);
  n.wVlrContabil = CentavosDs(L, 62, 18, "valor");
  n.wBaseISSQN = n.wVlrContabil - CentavosDs(L, 80, 18, "deduções");
  n.wValorISSQN = CentavosDs(L, 98, 18, "ISS");
  n.wVlrISSRet = CentavosDs(L, 116, 18, "ISS retido");
  n.wValorIRRF = CentavosDs(L, 134, 18, "IRRF");
  n.wVlrPISRet = CentavosDs(L, 152, 18, "PIS");
  n.wVlrCofinsRet = CentavosDs(L, 170, 18, "COFINS");
  n.wVlrCSLLRet = CentavosDs(L, 188, 18, "CSLL");
  n.wVlrINSS = CentavosDs(L, 206, 18, "INSS");
  n.wIdCliente = wTomador;
  // The payment text, compared trimmed: "A PRAZO" padded to its 20 characters is still "P".
  const std::string wPagamento = Trim(UpperCase(Copy(L, 324, 20)));
  n.wCondicao = wPagamento == "A PRAZO"                                                    ? "P"
                : wPagamento == "CONFORME CONTRATO" || wPagamento == "CONTRA APRESENTAÇÃO" ? "O"
                                                                                            : "V";
  n.wFornecedor = fRetornaCNPJCPFFormatado(SoNumeros(FCNPJEmpresa));
  n.wProduto = FProduto;
  n.wESpecie = Trim(wEspecie).empty() ? "NFS-e" : wEspecie;
  n.wSerie = FSerie;
  n.wTipoLancSP = "E";
  prNotas.Obtem(wNumero + wCodServ + wTomador) = std::move(n);
  if (prPessoas.Busca(wTomador)) return;
  TCLIENTES_FORNECEDORES& P = prPessoas.Obtem(wTomador);
  P.bdEHCLIENTE = true;
  P.bdEHFORNECEDOR = false;
  P.bdCNPJCPF = wTomador;
  P.bdTIPOPESSOA = wTomador.size() == 14 ? 0 : 1;
  P.bdNOME = Copy(L, 224, 50);
  P.bdAPELIDO = Copy(P.bdNOME, 1, 20);
  P.bdNOMCID = Copy(L, 292, 30);
  P.bdUF = Copy(L, 322, 2);
}

bool TObjNFSeImport_DEISS::fValidaSantanaParnaiba(const TXMLX_Node* prNota) {
  using namespace uObjNFSeImport_DEISS_;
  if (!prNota) return false;
  const TXMLX_Node* wPrest = PrimeiroDs(prNota, "Prestador");
  const TXMLX_Node* wTom = PrimeiroDs(prNota, "Tomador");
  if (!wPrest && !wTom) return false;
  const TXMLX_Node* a = PrimeiroDs(prNota, "Assinatura");
  if (!a || Trim(a->FValue).empty()) return false;
  static const std::string cSantana = "Santana de Parnaíba";
  return TxtDs(wTom, "municipio") == cSantana || TxtDs(wPrest, "Municipio") == cSantana;
}

void TObjNFSeImport_DEISS::pAdicionaNotaXML(TXMLX_Node* prNode, TListaNotasNFSe& prNotas,
                                            TListaNotasNFSe& prCanceladas, TListaPessoasNFSe& prPessoas) {
  using namespace uObjNFSeImport_DEISS_;
  wEhSantanaDeParnaiba = fValidaSantanaParnaiba(prNode);
  if (wEhSantanaDeParnaiba)
    GetInformacoesArquivoXML(prNode, prNotas, prPessoas);
  else
    TObjNFSEImport_Abrasf::pAdicionaNotaXML(prNode, prNotas, prCanceladas, prPessoas);
}

void TObjNFSeImport_DEISS::GetInformacoesArquivoXML(TXMLX_Node* N, TListaNotasNFSe& prNotas,
                                                    TListaPessoasNFSe& prPessoas) {
  using namespace uObjNFSeImport_DEISS_;
  TXMLX_Node* wNF = PrimeiroDs(N, "NF");
  TXMLX_Node* wTotais = PrimeiroDs(N, "Totais");
  TXMLX_Node* wRet = PrimeiroDs(N, "Retencao");
  TXMLX_Node* wPrest = PrimeiroDs(N, "Prestador");
  TXMLX_Node* wTom = PrimeiroDs(N, "Tomador");
  TXMLX_Node* wServ = PrimeiroDs(N, "servico");
  TXMLX_Node* wItem = PrimeiroDs(wServ, "item");
  const std::string wCNPJTom = TxtPrimeiroDs(wTom, "CNPJ"), wCNPJPrest = TxtDs(wPrest, "CNPJ");
  TTipoNota wTipo = tnNaoPertence;
  if (!fIsCNPJCPFArquivoValido(wCNPJPrest, wCNPJTom, wTipo)) return;
  const bool wE = wTipo == tnEmitida;
  const std::string wNumero = TxtDs(wNF, "Numero");
  FNotaAtual = wNumero;
  TNF_SERV n;
  n.wDtEmissao = LeDataCampo("Data_Emissao", TxtDs(wNF, "Data_Emissao"), fdQualquer);
  n.wNrDocInicial = n.wNrDocFinal = wNumero;
  n.wESpecie = "NFS-e";
  n.wSerie = FSerie;
  n.wVlrContabil = n.wBaseISSQN = n.wBaseIRRF = LeValorCampo("Valor_Total", TxtDs(wTotais, "Valor_Total"), cNumeroSantana);
  n.wAliqISSQN = LeAliquotaCampo("aliq_iss", TxtDs(N, "aliq_iss"), cNumeroSantana, faPercentual);
  n.wValorISSQN = TNumeric_KVT::GetArredondaPercentual(n.wBaseISSQN, n.wAliqISSQN, 2);
  n.wVlrPISRet = LeValorCampo("PIS", TxtDs(wRet, "PIS"), cNumeroSantana);
  n.wVlrCofinsRet = LeValorCampo("COFINS", TxtDs(wRet, "COFINS"), cNumeroSantana);
  n.wVlrCSLLRet = LeValorCampo("CSLL", TxtDs(wRet, "CSLL"), cNumeroSantana);
  n.wVlrISSRet = LeValorCampo("ISS", TxtDs(wRet, "ISS"), cNumeroSantana);
  n.wVlrINSS = LeValorCampo("INSS", TxtDs(wRet, "INSS"), cNumeroSantana);
  n.wValorIRRF = LeValorCampo("IRRF", TxtDs(wRet, "IRRF"), cNumeroSantana);
  n.wCodServ = TxtDs(wNF, "codigo_servico");
  n.wDescServico = TxtDs(wItem, "descricao");
  // The taker in wIdCliente and the provider in wFornecedor on both sides: the company's side is
  // what tells an issued note from a taken one.
  n.wIdCliente = SoNumeros(wCNPJTom);
  n.wFornecedor = SoNumeros(wCNPJPrest);
  n.wTipoLancSP = wE ? "E" : "R";
  prNotas.Obtem(wCNPJTom + "$$" + wCNPJPrest + "$$" + wNumero + "$$" + n.wDtEmissao) = std::move(n);
  // The other party, when it is named in full.
  TXMLX_Node* wParte = wE ? wTom : wPrest;
  const std::string wDoc = SoNumeros(wE ? wCNPJTom : wCNPJPrest);
  const std::string wCidade = TxtDs(wParte, wE ? "municipio" : "Municipio"), wNome = TxtDs(wParte, "Nome");
  if (wDoc.empty() || wCidade.empty() || wNome.empty()) return;
  TCLIENTES_FORNECEDORES& P = prPessoas.Obtem(wDoc);
  const TCLIENTES_FORNECEDORES wAnterior = P;
  (wE ? P.bdEHCLIENTE : P.bdEHFORNECEDOR) = true;
  P.bdNOME = wNome;
  P.bdAPELIDO = Copy(wNome, 1, 20);
  P.bdPARTICIPANTE = P.bdCNPJCPF = wDoc;
  P.bdNOMCID = wCidade;
  P.bdENDERECO = TxtDs(wParte, "xLgr");
  P.bdCOMPLEMENTO = TxtDs(wParte, wE ? "complemento" : "Complemento");
  P.bdBAIRRO = TxtDs(wParte, wE ? "bairro" : "Bairro");
  P.bdUF = TxtDs(wParte, "UF");
  P.bdEMAIL = TxtDs(wParte, wE ? "email_tomador" : "Email");
  P.bdTIPOPESSOA = P.bdPARTICIPANTE.size() == 14 ? 0 : 1;
  P.CompletaCom(wAnterior);
}

}  // namespace escrita

namespace escrita::uObjNFSeImport_DEISS_ {
const bool gRegistro = (RegisterComponentClass<TObjNFSeImport_DEISS>(), true);
}  // namespace escrita::uObjNFSeImport_DEISS_
