#include "import/nfse/parsers/uObjNFSeImport_EGOVERNE.h"

#include <algorithm>

#include "import/nfse/parsers/uObjNFSeImport_PorEntrada.h"
#include "import/nfse/parsers/uObjNFSeImport_Valores.h"
#include "platform/enlace/Funcoes_Unificado.h"
#include "platform/kvt/String_KVT.h"
#include "platform/kvt/XMLDocumento_KVT.h"
#include "platform/kvt/XMLX.h"
#include "platform/rtl/StrUtils.h"
#include "platform/rtl/SysUtils.h"

namespace escrita {

namespace uObjNFSeImport_EGOVERNE_ {

constexpr const char* cDocumentoVazio = "00000000000000";

std::string ColunaEGov(const std::vector<std::string>& c, size_t prNumero) {
  return prNumero >= 1 && prNumero <= c.size() ? c[prNumero - 1] : std::string();
}

// A CSV amount: whole cents (12345 is 123,45); blank is 0; any other text refuses the line.
// The text form writes its amounts as digits with two implied decimals ("123456" is 1.234,56); the
// XML form "1234.56" (a decimal comma also read, no grouping).
constexpr TFormaNumero cNumeroEGovTexto{.Decimal = mdVirgula, .Milhar = false, .Centavos = 2};
constexpr TFormaNumero cNumeroEGovXML = cNumeroQualquer;

// An XML amount: blank 0; anything that is not a number refuses the note.

bool VerdadeiroEGov(const std::string& prTexto) {
  const std::string t = Trim(prTexto);
  if (SameText(t, "true")) return true;
  Currency w;
  return Currency::TryParse(t, w) && !w.IsZero();
}

// A party's document: its CNPJ, or its CPF when it has none.
std::string DocumentoEGov(const TXMLX_Node* prParte) {
  const std::string w = TextoFilhoXML(prParte, "CNPJ");
  return w.empty() ? TextoFilhoXML(prParte, "CPF") : w;
}

}  // namespace uObjNFSeImport_EGOVERNE_

using namespace uObjNFSeImport_EGOVERNE_;

TObjNFSEImport_EGOVERNE::TObjNFSEImport_EGOVERNE(TComponent* prOwner) : TObjNFSeImport(prOwner) {
  FNodeXML = "NotaFiscalRelatorioDTO";
}

void TObjNFSEImport_EGOVERNE::SetTagData(const std::string& prValor) {
  FTagData = StrToInt64Def(Trim(prValor), 0) == 0 ? "DataEmissao" : "DataRecibo";
}

bool TObjNFSEImport_EGOVERNE::fReconheceArquivo(std::string_view t) {
  for (const char* p : {"notafiscalrelatoriodto", "datacancelamento", "descricaoservicos", "substituicaotributaria",
                        "codigoautenticidade", "somarissaovalortotal"})
    if (t.find(p) == std::string_view::npos) return false;
  return true;
}

void TObjNFSEImport_EGOVERNE::ExtrairDados(TListaNotasNFSe& prNotas, TListaPessoasNFSe& prPessoas,
                                           TListaNotasNFSe& prCanceladas) {
  TObjNFSeImport::ExtrairDados(prNotas, prPessoas, prCanceladas);
  // Each entry in the form of its own content: a path that names no file is reported, never read
  // as a content.
  LeCadaEntradaNFSe(*this, EntradasLeitura(), [&](const std::string& prEntrada) {
    SetCaminho(prEntrada);
    SetArquivoAtual(FTrazConteudoArquivo ? std::string("PULVOKVT") : prEntrada);
    std::string wTexto;
    try {
      wTexto = TextoEntrada(prEntrada);
    } catch (const std::exception& e) {
      AddErroArquivo(e.what(), prEntrada);
      return;
    }
    FFormatoImp = UpperCase(wTexto).find("<?XML") != std::string::npos ? tfXML : tfCSV;
    ExtrairDadosUnificado(prNotas, prPessoas, prCanceladas);
  });
}

// ---- CSV export

void TObjNFSEImport_EGOVERNE::pAdicionaNotaCSV(const std::string& prLinha, TListaNotasNFSe& prNotas,
                                               TListaNotasNFSe& /*prCanceladas*/, TListaPessoasNFSe& prPessoas) {
  const std::vector<std::string> c = TStrings_Padrao_KVT_Unificado::GetQuebraLinhaCSV(prLinha, ';');
  auto C = [&c](size_t k) { return ColunaEGov(c, k); };
  if (Trim(C(1)) != "D") return;
  ++FNotasNoArquivo;
  FNotaAtual = Trim(C(2));
  const bool wCancelada = UpperCase(Trim(C(22))) == "C";
  const bool wZera = wCancelada && FZerarCanc;
  // Amounts first: a line with one that does not convert adds nothing.
  Currency wValor, wDeducoes, wISS, wAliq;
  if (!wZera) {
    wValor = LeValorCampo("valor dos serviços", C(26), cNumeroEGovTexto);
    wDeducoes = LeValorCampo("deduções", C(27), cNumeroEGovTexto);
    wAliq = LeValorCampo("alíquota", C(29), cNumeroEGovTexto);
    wISS = LeValorCampo("valor do ISS", C(30), cNumeroEGovTexto);
  }
  // The date and hour of issue, day first.
  const std::string wEmissao = LeDataCampo("data de emissão", C(3), fdDiaMesAno);

  TNF_SERV& n = prNotas.Obtem(std::to_string(prNotas.Count()));
  n = TNF_SERV();
  n.wCFOP = "5124999";
  n.wCodCidNota = "0";
  n.wCondicao = "V";
  n.wTipoLancSP = "E";
  n.wESpecie = "NFS-e";
  n.wNrDocInicial = n.wNrDocFinal = FNotaAtual;
  n.wDtEmissao = wEmissao;
  n.wChaveNFSe = Trim(C(4));
  n.wSerie = Trim(C(5));
  // A cancelled note is marked so in every situation field the import reads.
  pSituacaoNFSe(n, wCancelada);
  const std::string wCodigo = StringReplace(C(28), " ", "", {rfReplaceAll});
  n.wCodAtvSer = wCodigo.substr(std::min(wCodigo.find_first_not_of('0'), wCodigo.size()));
  std::string wDoc = Trim(C(33));
  if (wDoc.empty()) wDoc = Trim(C(34));
  const std::string wChave = TiraTodosSinais(wDoc);
  n.wIdCliente = wChave;
  n.wFornecedor = SoNumeros(FCNPJEmpresa);
  n.wUFNota = Trim(fDecodificaUtf8NFSe(C(42)));
  if (wZera) {
    n.pCancelaNFSe();
  } else {
    n.wVlrContabil = wValor;
    n.wVlrDeducoes = wDeducoes;
    n.wBaseISSQN = wValor - wDeducoes;
    n.wAliqISSQN = wAliq;
    n.wValorISSQN = wISS;
    if (n.wBaseISSQN < n.wVlrContabil) n.wVlrOutras = n.wVlrContabil - n.wBaseISSQN;
  }

  auto P = [&](size_t k) { return Trim(fDecodificaUtf8NFSe(C(k))); };
  TCLIENTES_FORNECEDORES& p = prPessoas.Obtem(wChave);
  const TCLIENTES_FORNECEDORES wAnterior = p;
  p.bdPARTICIPANTE = p.bdCNPJCPF = wChave;
  p.bdTIPOPESSOA = wChave.size() == 14 ? 0 : 1;
  p.bdEHCLIENTE = true;
  p.bdEHFORNECEDOR = false;
  p.bdNOME = p.bdAPELIDO = P(35);
  p.bdENDERECO = P(36) + " " + P(38) + "," + P(39);
  p.bdCOMPLEMENTO = p.bdBAIRRO = P(40);
  p.bdNOMCID = RemoveAcentos(P(41));
  p.bdUF = P(42);
  p.bdCEP = P(43);
  p.bdEMAIL = P(44);
  p.bdIM.clear();
  p.bdFONE.clear();
  p.bdIE = "ISENTO";
  p.CompletaCom(wAnterior);
}

// ---- XML report

void TObjNFSEImport_EGOVERNE::pAdicionaNotaXML(TXMLX_Node* N, TListaNotasNFSe& prNotas, TListaNotasNFSe& /*prCanceladas*/,
                                               TListaPessoasNFSe& prPessoas) {
  const TXMLX_Node* P = N->GetChildByName("Prestador");
  const TXMLX_Node* T = N->GetChildByName("Tomador");
  if (!P || !T) return;
  FNotaAtual = TextoFilhoXML(N, "Numero");
  const std::string wDocP = DocumentoEGov(P), wDocT = DocumentoEGov(T);
  TTipoNota wTipo = tnNaoPertence;
  if (!fIsCNPJCPFArquivoValido(wDocP, wDocT, wTipo)) return;
  const bool wEmitida = wTipo == tnEmitida;
  const TXMLX_Node* wTerceiro = wEmitida ? T : P;
  const TXMLX_Node* E = wTerceiro->GetChildByName("Endereco");
  std::string wDocTerceiro = TiraTodosSinais(wEmitida ? wDocT : wDocP);
  if (wDocTerceiro.empty()) wDocTerceiro = cDocumentoVazio;

  const bool wCancelada = !TextoFilhoXML(N, "DataCancelamento").empty();
  const bool wZera = wCancelada && FZerarCanc;
  // Amounts first: a note with one that does not convert adds nothing.
  struct TValores {
    Currency Valor, Deducao, ISS, PIS, COFINS, INSS, IR, CSLL, Aliquota, Base, Outras;
  } v;
  const bool wRetido = VerdadeiroEGov(TextoFilhoXML(N, "SubstituicaoTributaria"));
  if (!wZera) {
    v = {LeValorCampo("Valor", TextoFilhoXML(N, "Valor"), cNumeroEGovXML),     LeValorCampo("ValorDeducao", TextoFilhoXML(N, "ValorDeducao"), cNumeroEGovXML), LeValorCampo("ValorIss", TextoFilhoXML(N, "ValorIss"), cNumeroEGovXML),  LeValorCampo("ValorPisPasep", TextoFilhoXML(N, "ValorPisPasep"), cNumeroEGovXML),
         LeValorCampo("ValorCofins", TextoFilhoXML(N, "ValorCofins"), cNumeroEGovXML), LeValorCampo("ValorINSS", TextoFilhoXML(N, "ValorINSS"), cNumeroEGovXML),  LeValorCampo("ValorIR", TextoFilhoXML(N, "ValorIR"), cNumeroEGovXML),   LeValorCampo("ValorCSLL", TextoFilhoXML(N, "ValorCSLL"), cNumeroEGovXML),
         LeAliquotaCampo("Aliquota", TextoFilhoXML(N, "Aliquota"), cNumeroEGovXML, faCentesimosFracaoOuPercentual),
         LeValorCampo("BaseCalculo", TextoFilhoXML(N, "BaseCalculo"), cNumeroEGovXML), LeValorCampo("ValorOutrosImpostos", TextoFilhoXML(N, "ValorOutrosImpostos"), cNumeroEGovXML)};
  }

  // The dates are written year first.
  const std::string wEmissao = LeDataCampo(FTagData, TextoFilhoXML(N, FTagData), fdAnoMesDia);
  const std::string wAnulacao = LeDataOpcionalCampo("DataCancelamento", TextoFilhoXML(N, "DataCancelamento"), fdAnoMesDia);
  const std::string wAutenticidade = TextoFilhoXML(N, "CodigoAutenticidade");
  TNF_SERV& n = prNotas.Obtem(FNotaAtual + "_" + wAutenticidade + "_" + wDocP + "_" + wDocT);
  n = TNF_SERV();
  n.wSerie = TextoFilhoXML(N, "Serie");
  n.wChaveNFSe = wAutenticidade;
  n.wDtEmissao = n.wDtExecucaoServ = wEmissao;
  n.wNrDocInicial = n.wNrDocFinal = FNotaAtual;
  n.wFornecedor = TiraTodosSinais(wDocP);
  if (n.wFornecedor.empty()) n.wFornecedor = cDocumentoVazio;
  n.wIdCliente = TiraTodosSinais(wDocT);
  if (n.wIdCliente.empty()) n.wIdCliente = cDocumentoVazio;
  n.wNomeCidNota = TextoFilhoXML(E, "Cidade");
  const bool wExterior = n.wNomeCidNota.empty();
  n.wUFNota = wExterior ? "EX" : TextoFilhoXML(E, "Estado");
  n.wCodCidNota = wExterior ? "9999999" : "0";
  const std::string wAtividade = TextoFilhoXML(N, "DescricaoAtividade");
  n.wCodAtv = Copy(wAtividade, 1, 5);
  n.wCodAtvUnico = fTrataCodAtv(wAtividade, tmXX_XX, true);
  n.wDescServico = TextoFilhoXML(N, "DescricaoServicos");
  n.wObservacao = TextoFilhoXML(N, "InformacoesAdicionais");
  if (wCancelada) {
    n.wSitTrib = "C";
    n.wSitucaoSped = "02";
    n.wTipoNFGISS = "2";
    n.wDtAnulacao = wAnulacao;
  } else {
    n.wSitTrib = "A";
    n.wSitucaoSped = "00";
    n.wTipoNFGISS = "1";
  }
  n.wESpecie = "NFS-e";
  n.wProduto = FProduto;
  n.wTipoLancSP = wEmitida ? "E" : "R";
  if (wZera) {
    n.pCancelaNFSe();
  } else {
    n.wVlrContabil = v.Valor;
    n.wVlrDeducoes = v.Deducao;
    n.wValorISSQN = v.ISS;
    if (wRetido) n.wVlrISSRet = v.ISS;
    n.wVlrPISRet = v.PIS;
    n.wVlrCofinsRet = v.COFINS;
    n.wVlrINSS = v.INSS;
    n.wValorIRRF = v.IR;
    n.wVlrCSLLRet = v.CSLL;
    n.wAliqISSQN = v.Aliquota;
    n.wBaseISSQN = v.Base;
    n.wVlrOutras = v.Outras;
  }

  TCLIENTES_FORNECEDORES& p = prPessoas.Obtem(wDocTerceiro);
  const TCLIENTES_FORNECEDORES wAnterior = p;
  (wEmitida ? p.bdEHCLIENTE : p.bdEHFORNECEDOR) = true;
  p.bdNOME = TextoFilhoXML(wTerceiro, "Nome");
  p.bdAPELIDO = Copy(p.bdNOME, 1, 20);
  p.bdEMAIL = TextoFilhoXML(wTerceiro, "Email");
  p.bdFONE = SoNumeros(TextoFilhoXML(wTerceiro, "Telefone"));
  p.bdIM = TextoFilhoXML(wTerceiro, "InscricaoMunicipal");
  p.bdCOMPLEMENTO = TextoFilhoXML(E, "Complemento");
  p.bdENDERECO = TextoFilhoXML(E, "TipoLogradouro") + " " + TextoFilhoXML(E, "Logradouro") + ", " +
                 TextoFilhoXML(E, "Numero");
  p.bdBAIRRO = TextoFilhoXML(E, "Bairro");
  p.bdPARTICIPANTE = p.bdCNPJCPF = wDocTerceiro;
  p.bdTIPOPESSOA = wDocTerceiro.size() == 14 ? 0 : 1;
  p.bdIE = "ISENTO";
  if (!wExterior) {
    p.bdCODCID = "0";
    p.bdUF = TextoFilhoXML(E, "Estado");
    p.bdNOMCID = n.wNomeCidNota;
    p.bdCEP = SoNumeros(TextoFilhoXML(E, "CEP"));
  } else {
    p.bdTIPOPESSOA = 2;
    p.bdCODCID = "9999999";
    p.bdUF = "EX";
  }
  p.CompletaCom(wAnterior);
}

namespace uObjNFSeImport_EGOVERNE_ {
const bool gRegistro = (RegisterComponentClass<TObjNFSEImport_EGOVERNE>(), true);
}  // namespace uObjNFSeImport_EGOVERNE_

}  // namespace escrita
