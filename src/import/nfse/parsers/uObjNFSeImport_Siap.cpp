#include <algorithm>
#include "import/nfse/uMensagensNFSe.h"

#include "import/nfse/parsers/uObjNFSeImport_DocumentosProprios.h"
#include "import/nfse/parsers/uObjNFSeImport_Valores.h"
#include "platform/enlace/Funcoes_Unificado.h"
#include "platform/kvt/Dialogos.h"
#include "platform/kvt/XMLDocumento_KVT.h"
#include "platform/kvt/XMLX.h"
#include "platform/rtl/StrUtils.h"
#include "platform/rtl/SysUtils.h"

namespace escrita {

namespace uObjNFSeImport_Siap_ {

// The text between the first <prTag> and the first </prTag> after it; empty when either is missing.
std::string ValorTag(const std::string& prTexto, const std::string& prTag) {
  const std::string a = "<" + prTag + ">", f = "</" + prTag + ">";
  const size_t i = prTexto.find(a);
  if (i == std::string::npos) return {};
  const size_t j = prTexto.find(f, i + a.size());
  return j == std::string::npos ? std::string() : prTexto.substr(i + a.size(), j - i - a.size());
}

int64_t InteiroSiap(const std::string& prTexto) { return StrToInt64Def(Trim(prTexto), 0); }

// Day-first date as year, month, day.
// The dates of the layout are written day first ("05/03/2024").
constexpr TFormaData cDataSiap = fdDiaMesAno;

}  // namespace uObjNFSeImport_Siap_

using namespace uObjNFSeImport_Siap_;

TObjNFSeImport_Siap::TObjNFSeImport_Siap(TComponent* prOwner) : TObjNFSeImportDocumentos(prOwner) {
  FFormatoImp = tfXML;
  FNodeXML = "nf";
}

bool TObjNFSeImport_Siap::fReconheceArquivo(std::string_view t) {
  for (const char* p : {"<nf>", "dt_prestacao", "dt_emissao", "nr_nf", "<p_razao_social", "vl_outras_retencoes"})
    if (t.find(p) == std::string_view::npos) return false;
  return true;
}

void TObjNFSeImport_Siap::AddIncons(const std::string& prMensagem) {
  // In the order met, each once: a file of another company, refused.
  AddMensagemRecusa(prMensagem, true);
}

bool TObjNFSeImport_Siap::fValidaArquivo() {
  if (!FListArqs) return false;
  const std::string wEmpresa = SoNumeros(FCNPJEmpresa);
  std::string wUltimoIndicador;
  for (auto it = FListArqs->begin(); it != FListArqs->end();) {
    const std::string wEntrada = it->FTexto;
    std::string wTexto;
    try {
      wTexto = TextoEntrada(wEntrada);
    } catch (const std::exception& e) {
      AddErroArquivo(e.what(), wEntrada);
      it = FListArqs->erase(it);
      continue;
    }
    const std::string wNome = FTrazConteudoArquivo ? "PULVOKVT" : wEntrada;
    wUltimoIndicador = Trim(ValorTag(wTexto, "indicador"));
    bool wRemove = false;
    if (wUltimoIndicador == "T") {
      const std::string wTomadorIM = ValorTag(wTexto, "t_inscricao"), wPrestadorIM = ValorTag(wTexto, "p_inscricao");
      if (InteiroSiap(FInscMun) != InteiroSiap(wTomadorIM)) {
        AddIncons(MsgArquivoLidoNaoPertenceNFSe(wNome, "\r Inscrição municipal do prestador no arquivo: '") +
                  wPrestadorIM + "'.\r Inscrição municipal do tomador no arquivo: '" + wTomadorIM +
                  "'.\r Inscrição municipal da empresa selecionada: '" + FInscMun + "'.");
        wRemove = true;
      }
    } else if (wUltimoIndicador == "P") {
      if (wEmpresa.empty() || (SoNumeros(ValorTag(wTexto, "p_documento")) != wEmpresa &&
                               SoNumeros(ValorTag(wTexto, "t_documento")) != wEmpresa)) {
        AddIncons(MsgArquivoLidoNaoPertenceNFSe(wNome, "\r"));
        wRemove = true;
      }
    }
    it = wRemove ? FListArqs->erase(it) : it + 1;
  }
  if (FListArqs->empty() && FExibirMensagens)
    DlgInfOk(wUltimoIndicador == "T" ? "Inscrição municipal da empresa difere da inscrição municipal informada no arquivo!"
                                     : MsgArquivosNaoPertencemNFSe());
  return !FListArqs->empty();
}

void TObjNFSeImport_Siap::ExtrairDados(TListaNotasNFSe& prNotas, TListaPessoasNFSe& prPessoas,
                                       TListaNotasNFSe& prCanceladas) {
  TObjNFSeImport::ExtrairDados(prNotas, prPessoas, prCanceladas);
  ExtrairDadosUnificado(prNotas, prPessoas, prCanceladas);
}

void TObjNFSeImport_Siap::pAdicionaNotaXML(TXMLX_Node* N, TListaNotasNFSe& prNotas, TListaNotasNFSe& /*prCanceladas*/,
                                           TListaPessoasNFSe& prPessoas) {
  auto Texto = [&](const std::string& prNome) { return fStringXML(N, prNome); };
  // Amounts as digits with two implied decimals ("123456" is 1.234,56).
  auto Valor = [&](const char* prNome) {
    return LeValorCampo(prNome, Texto(prNome), TFormaNumero{.Decimal = mdVirgula, .Milhar = false, .Centavos = 2});
  };
  FNotaAtual = Texto("nr_nf");
  // The indicator of the note, else of its file.
  std::string wIndicador = Trim(Texto("indicador"));
  if (wIndicador.empty()) {
    const TXMLX_Node* r = N;
    while (r->FParentNode) r = r->FParentNode;
    wIndicador = Trim(fStringXML(r, "indicador"));
  }
  const std::string wEmpresa = SoNumeros(FCNPJEmpresa);
  bool wEmitida = wIndicador == "P" && SoNumeros(Texto("t_documento")) != wEmpresa;
  if (wIndicador == "T") {
    const std::string wIM = Trim(Texto("t_inscricao"));
    if (wIM != FInscMun) {
      AddIncons(MsgArquivoLidoNaoPertenceNFSe("", "\r - Inscrição municipal do arquivo: \"") + wIM +
                "\".\r - Inscrição municipal da empresa selecionada: \"" + FInscMun + "\".");
      return;
    }
  }
  std::string wDoc = wEmitida ? Texto("t_documento") : (wIndicador != "P" ? Texto("documento") : Texto("p_documento"));
  std::string wPrefixo = wEmitida ? "t_" : "p_";
  if (Trim(wDoc).empty()) {
    wPrefixo = "t_";
    wDoc = Texto("documento");
  }
  const std::string wDocDigitos = TiraTodosSinais(wDoc);

  // The note is filled aside and kept once read whole: a field that does not read leaves nothing.
  TNF_SERV n;
  n.wSerie = Texto("serie");
  n.wDtExecucaoServ = LeDataOpcionalCampo("dt_prestacao", Texto("dt_prestacao"), cDataSiap);
  n.wDtEmissao = LeDataCampo("dt_emissao", Texto("dt_emissao"), cDataSiap);
  n.wNrDocInicial = n.wNrDocFinal = FNotaAtual;
  (wEmitida ? n.wIdCliente : n.wFornecedor) = wDocDigitos;
  (wEmitida ? n.wFornecedor : n.wIdCliente) = FCNPJEmpresa;
  const std::string wMunicipio = Trim(Texto("id_municipio"));
  n.wCodCidNota = wMunicipio;
  n.wUFNota = fRetornaUFPorCodIBGE(Copy(wMunicipio, 1, 2));
  n.wCodAtv = Texto("cd_lista_servico");
  n.wCodAtvUnico = fTrataCodAtv(n.wCodAtv, tmXX_XX, false);
  n.wDescServico = Texto("discriminacao");
  const bool wCancelada = Trim(Texto("id_nf_st")) == "2";
  n.wSitTrib = wCancelada ? "C" : "A";
  n.wTipoNFGISS = wCancelada ? "2" : "1";
  if (wCancelada) n.wSITDOCSPED = 2;
  n.wESpecie = "NFSe";
  n.wTipoLancSP = wEmitida ? "E" : "R";
  if (!FProduto.empty()) n.wProduto = FProduto;
  if (wCancelada) {
    // A cancelled note of this layout is always cleared.
    n.pCancelaNFSe();
  } else {
    n.wVlrContabil = n.wBaseISSQN = Valor("vl_servico");
    n.wVlrDeducoes = Valor("vl_deducoes");
    n.wValorISSQN = Valor("vl_iss");
    if (UpperCase(Trim(Texto("tributada"))) == "N") n.wVlrISSRet = n.wValorISSQN;
    n.wVlrPISRet = Valor("vl_pis");
    n.wVlrCofinsRet = Valor("vl_cofins");
    n.wVlrINSS = Valor("vl_inss");
    n.wValorIRRF = Valor("vl_ir");
    n.wVlrCSLLRet = Valor("vl_csll");
    n.wAliqISSQN = LeAliquotaCampo("aliquota", Texto("aliquota"), cNumeroQualquer, faCentesimosFracaoOuPercentual);
    n.wVlrOutras = Valor("vl_outras_retencoes");
    n.wVlrDesconto = n.wVlrDescontoTotal = Valor("vl_desc_incondicionado");
  }
  const std::string wUFNota = n.wUFNota;
  prNotas.Obtem(FNotaAtual + "_" + FCNPJEmpresa + "_" + wDoc) = std::move(n);

  TCLIENTES_FORNECEDORES* p = prPessoas.Busca(wDocDigitos);
  if (!p) {
    p = &prPessoas.Obtem(wDocDigitos);
    auto C = [&](const char* prCampo) { return Texto(wPrefixo + prCampo); };
    p->bdNOME = C("razao_social");
    p->bdAPELIDO = Copy(p->bdNOME, 1, 20);
    p->bdCOMPLEMENTO = SoNumeros(C("complemento"));
    p->bdENDERECO = C("endereco") + ", " + C("numero");
    p->bdBAIRRO = C("bairro");
    p->bdCEP = SoNumeros(C("cep"));
    p->bdEMAIL = C("email");
    p->bdFONE = C("telefone");
    p->bdPARTICIPANTE = p->bdCNPJCPF = wDocDigitos;
    p->bdTIPOPESSOA = Length(wDocDigitos) == 14 ? 0 : 1;
    p->bdCODCID = Texto("id_municipio");
    p->bdUF = wUFNota;
    p->bdIE = "ISENTO";
  }
  (wEmitida ? p->bdEHCLIENTE : p->bdEHFORNECEDOR) = true;
}

namespace uObjNFSeImport_Siap_ {
const bool gRegistro = (RegisterComponentClass<TObjNFSeImport_Siap>(), true);
}  // namespace uObjNFSeImport_Siap_

}  // namespace escrita
