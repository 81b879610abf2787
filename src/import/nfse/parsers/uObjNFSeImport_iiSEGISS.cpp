// Two document layouts: the iiSEGISS export ("SDTNotasExport" elements, the note in their first
// "Reg20Item"), read by its own loop after a company check of every file, and SYSISSONLINE ("NFS"
// notes with "NFS"-prefixed tags and a "SERVICO" group), read by the base document loop.

#include <algorithm>
#include "import/nfse/uMensagensNFSe.h"

#include "import/nfse/parsers/uObjNFSeImport_Valores.h"
#include "import/nfse/uObjNFSeImport.h"
#include "platform/enlace/Funcoes_Unificado.h"
#include "platform/kvt/XMLDocumento_KVT.h"
#include "platform/kvt/XMLX.h"
#include "platform/rtl/StrUtils.h"
#include "platform/rtl/SysUtils.h"

namespace escrita {

namespace uObjNFSeImport_iiSEGISS_ {
// How the layout writes its amounts: "1234.56", a decimal comma also read, no grouping.
constexpr TFormaNumero cNumeroIISEGISS = cNumeroQualquer;
}  // namespace uObjNFSeImport_iiSEGISS_
using uObjNFSeImport_iiSEGISS_::cNumeroIISEGISS;

class TObjNFSEImport_iiSEGISS : public TObjNFSeImport {
  KVT_CLASS(TObjNFSEImport_iiSEGISS, TObjNFSeImport)

public:
  explicit TObjNFSEImport_iiSEGISS(TComponent* prOwner) : TObjNFSeImport(prOwner) {
    FMensagens = nullptr;
    FFormatoImp = tfXMLX;
  }
  bool fReconheceArquivo(std::string_view t) override {
    return t.find("cpfcnpjpre") != std::string_view::npos && t.find("sdtnotasexport") != std::string_view::npos;
  }
  bool fValidaArquivo() override;
  void ExtrairDados(TListaNotasNFSe& prNotas, TListaPessoasNFSe& prPessoas, TListaNotasNFSe& prCanceladas) override;

private:
  void pAdicionaNotas(const TXMLX_Node* prExport, TListaNotasNFSe& prNotas, TListaPessoasNFSe& prPessoas);
};

class TObjNFSeImport_SYSISSONLINE : public TObjNFSeImport {
  KVT_CLASS(TObjNFSeImport_SYSISSONLINE, TObjNFSeImport)

public:
  explicit TObjNFSeImport_SYSISSONLINE(TComponent* prOwner) : TObjNFSeImport(prOwner) {
    FFormatoImp = tfXML;
    FNodeXML = "NFS";
  }
  bool fReconheceArquivo(std::string_view t) override {
    for (const char* p : {"nfsprestadorcpfcnpj", "nfsnumero", "nfsservicomunicipionome", "nfsservicomunicipiouf",
                          "nfsdataemissao"})
      if (t.find(p) == std::string_view::npos) return false;
    return true;
  }
  void ExtrairDados(TListaNotasNFSe& prNotas, TListaPessoasNFSe& prPessoas, TListaNotasNFSe& prCanceladas) override {
    TObjNFSeImport::ExtrairDados(prNotas, prPessoas, prCanceladas);
    ExtrairDadosUnificado(prNotas, prPessoas, prCanceladas);
  }

protected:
  void pAdicionaNotaXML(TXMLX_Node* prNode, TListaNotasNFSe& prNotas, TListaNotasNFSe& prCanceladas,
                        TListaPessoasNFSe& prPessoas) override;
};

namespace uObjNFSeImport_iiSEGISS_ {

std::string CidadeII(const TOnTrataCidade& prEvento, const std::string& prCidade) {
  if (!prEvento) return {};
  std::string wModo = "0";
  return prEvento(prCidade, "", "", wModo);
}

}  // namespace uObjNFSeImport_iiSEGISS_

using namespace uObjNFSeImport_iiSEGISS_;

bool TObjNFSEImport_iiSEGISS::fValidaArquivo() {
  bool r = true;
  if (!FListArqs) return r;
  const std::string wEmpresa = SoNumeros(FCNPJEmpresa);
  for (const TArquivoNFSe& a : *FListArqs) {
    std::string wTexto;
    try {
      wTexto = TextoEntrada(a.FTexto);
    } catch (const std::exception&) {
    }
    std::string wTrecho;
    if (const size_t i = wTexto.find("<CpfCnpjPre>"); i != std::string::npos) {
      wTrecho = wTexto.substr(i);
      if (const size_t f = wTrecho.find("</CpfCnpjPre>"); f != std::string::npos) wTrecho = wTrecho.substr(0, f + 1);
    }
    r = !wEmpresa.empty() &&
        (TiraTodosSinais(wTrecho).find(wEmpresa) != std::string::npos ||
         wTexto.find("<CpfCnpjTom>" + fRetornaCNPJCPFFormatado(wEmpresa) + "</") != std::string::npos);
    if (!r) AddMensagemRecusa(MsgArquivoSelecionadoNaoPertenceNFSe());
  }
  return r;
}

void TObjNFSEImport_iiSEGISS::ExtrairDados(TListaNotasNFSe& prNotas, TListaPessoasNFSe& prPessoas,
                                           TListaNotasNFSe& prCanceladas) {
  TObjNFSeImport::ExtrairDados(prNotas, prPessoas, prCanceladas);
  LoopDocumentosProprio([&](TXMLX_Doc& d, const std::string& prEntrada) {
    std::vector<TXMLX_Node*> w;
    if (SameText(d.FNode->NomeQualificado(), "SDTNotasExport")) w.push_back(d.FNode);
    pListaNodes(d.FNode, "SDTNotasExport", w);
    LeNotas(w, [&](TXMLX_Node* n) { pAdicionaNotas(n, prNotas, prPessoas); });
    if (w.empty()) AddSemNotas(prEntrada);
  });
}

void TObjNFSEImport_iiSEGISS::pAdicionaNotas(const TXMLX_Node* E, TListaNotasNFSe& prNotas, TListaPessoasNFSe& prPessoas) {
  const TXMLX_Node* N = fCataNode(E, "Reg20Item");
  if (!N) return;
  auto V = [N](const char* prNome) { return fStringXML(N, prNome); };
  const std::string wPrestador = TiraTodosSinais(fStringXML_NSFE(N, "CpfCnpjPre"));
  const bool wEmitida = PrestadorEhEmpresa(wPrestador);
  const std::string wContraparte = wEmitida ? TiraTodosSinais(V("CpfCnpjTom")) : wPrestador;
  const std::string wOutro = wEmitida ? V("CpfCnpjPre") : V("CpfCnpjTom");
  if (!prPessoas.Busca(wContraparte)) {
    TCLIENTES_FORNECEDORES& p = prPessoas.Obtem(wContraparte);
    const std::string s = wEmitida ? "Tom" : "Pre";
    auto C = [N, &s](const char* x) { return fStringXML(N, x + s); };
    p.bdCNPJCPF = wContraparte;
    (wEmitida ? p.bdEHCLIENTE : p.bdEHFORNECEDOR) = true;
    p.bdTIPOPESSOA = wContraparte.size() == 11 ? 1 : 0;
    p.bdNOME = C("RazSoc");
    p.bdAPELIDO = Copy(p.bdNOME, 1, 20);
    p.bdENDERECO = C("Log") + C("NumEnd");
    p.bdCEP = C("Cep");
    p.bdBAIRRO = C("Bairro");
    p.bdCOMPLEMENTO = C("ComplEnd");
    p.bdNOMCID = C("Mun");
    p.bdUF = C("SiglaUF");
    p.bdEMAIL = wEmitida ? V("EMailTom") : V("EmailPre");
    p.bdCODCID = CidadeII(FOnTrataCidade, p.bdNOMCID);
  }
  FNotaAtual = V("NumNf");
  // The note is filled aside and kept once read whole: a field that does not read leaves nothing,
  // and a note met again is read afresh.
  TNF_SERV n;
  n.wTipoLancSP = wEmitida ? "E" : "R";
  n.wTipoObs = "F";
  n.wCondicao = FCondPag;
  n.wNrDocInicial = n.wNrDocFinal = FNotaAtual;
  n.wChaveNFSe = V("CodVernf");
  n.wIdCliente = wEmitida ? wContraparte : wOutro;
  n.wFornecedor = wEmitida ? TiraTodosSinais(wOutro) : wContraparte;
  n.wDtEmissao = LeDataCampo("DtEmiNf", V("DtEmiNf"), fdDiaMesAno);
  const std::string wSit = V("SitNf");
  n.wSitDocumento = wSit;
  n.wSitucaoSped = wSit;
  const bool wCancelada = wSit == "2" || wSit == "02";
  if (wCancelada) {
    n.wDtAnulacao = LeDataOpcionalCampo("DataCncNf", V("DataCncNf"), fdDiaMesAno);
    if (n.wDtAnulacao.empty()) {
      n.wDtAnulacao = n.wDtEmissao;
      FListaIncons.push_back("Nota de número " + FNotaAtual +
                             " a data de cancelamento não foi informada, assumido a data de emissão!");
    }
    n.wMotivoCancel = V("MotivoCncNf");
  }
  n.wNomeCidNota = V("MunLocPre");
  n.wCodCidNota = CidadeII(FOnTrataCidade, n.wNomeCidNota);
  n.wUFNota = V("SiglaUFLocpre");
  n.wCodAtvSer = fTrataCodAtv(V("CodSrv"), tmX_XX, true);
  n.wDescServico = V("DiscrSrv");
  n.wProduto = FProduto;
  if (FZerarCanc && wCancelada) {
    n.pCancelaNFSe();
    prNotas.Obtem(ChaveNotaNFSe(n.wFornecedor, n.wNrDocInicial)) = std::move(n);
    return;
  }
  n.wAliqISSQN = fValorElementoNFSe(N, "AlqIss", cNumeroIISEGISS, beNomeCompleto);
  n.wBaseISSQN = fValorElementoNFSe(N, "VlBasCalc", cNumeroIISEGISS, beNomeCompleto);
  n.wValorISSQN = fValorElementoNFSe(N, "VlIss", cNumeroIISEGISS, beNomeCompleto);
  n.wVlrDeducoes = fValorElementoNFSe(N, "VlDed", cNumeroIISEGISS, beNomeCompleto);
  n.wVlrISSRet = fValorElementoNFSe(N, "VlIssRet", cNumeroIISEGISS, beNomeCompleto);
  n.wVlrContabil = fValorElementoNFSe(N, "VlBasCalc", cNumeroIISEGISS, beNomeCompleto);
  pSaldoBaseNFSe(n, FLancarIsentas, true);
  prNotas.Obtem(ChaveNotaNFSe(n.wFornecedor, n.wNrDocInicial)) = std::move(n);
}

void TObjNFSeImport_SYSISSONLINE::pAdicionaNotaXML(TXMLX_Node* N, TListaNotasNFSe& prNotas,
                                                   TListaNotasNFSe& /*prCanceladas*/, TListaPessoasNFSe& prPessoas) {
  if (!N) return;
  const TXMLX_Node* S = fCataNode(N, "SERVICO");
  auto V = [N](const char* prNome) { return fStringXML(N, prNome); };
  const std::string wPrestador = TiraTodosSinais(fStringXML_NSFE(N, "NFSPrestadorCPFCNPJ"));
  const bool wEmitida = PrestadorEhEmpresa(wPrestador);
  const std::string wContraparte = wEmitida ? TiraTodosSinais(V("NFSTomadorCPFCNPJ")) : wPrestador;
  const std::string wOutro = wEmitida ? V("NFSPrestadorCPFCNPJ") : V("NFSTomadorCPFCNPJ");
  if (!prPessoas.Busca(wContraparte)) {
    TCLIENTES_FORNECEDORES& p = prPessoas.Obtem(wContraparte);
    p.bdCNPJCPF = wContraparte;
    (wEmitida ? p.bdEHCLIENTE : p.bdEHFORNECEDOR) = true;
    p.bdTIPOPESSOA = wContraparte.size() == 11 ? 1 : 0;
    if (wEmitida) {
      p.bdNOME = V("NFSTomadorNome");
      p.bdAPELIDO = Copy(p.bdNOME, 1, 20);
      p.bdENDERECO = V("NFSTomadorEndereco") + V("NFSTomadorEnderecoNumero");
      p.bdCEP = V("NFSTomadorCEP");
      p.bdBAIRRO = V("NFSTomadorBairro");
      p.bdCOMPLEMENTO = V("NFSTomadorEnderecoComplemento");
      p.bdNOMCID = V("NFSTomadorMunicipioNome");
      p.bdUF = V("NFSTomadorMunicipioUF");
      p.bdEMAIL = V("NFSTomadorEmail");
      p.bdIM = V("NFSTomadorCadastroMunicipal");
      p.bdCODCID = CidadeII(FOnTrataCidade, p.bdNOMCID);
    }
  }
  FNotaAtual = V("NFSNumero");
  // The note is filled aside and kept once read whole: a field that does not read leaves nothing,
  // and a note met again is read afresh.
  TNF_SERV n;
  n.wTipoLancSP = wEmitida ? "E" : "R";
  n.wTipoObs = "F";
  n.wCondicao = FCondPag;
  n.wSitDocumento = "N";
  n.wNrDocInicial = n.wNrDocFinal = FNotaAtual;
  n.wIdCliente = wEmitida ? wContraparte : wOutro;
  n.wFornecedor = wEmitida ? TiraTodosSinais(wOutro) : wContraparte;
  n.wDtEmissao = LeDataCampo("NFSDataEmissao", V("NFSDataEmissao"), fdAnoMesDia);
  const std::string wSit = V("NFSSituacao");
  n.wSitucaoSped = wSit.empty() ? "02" : wSit == "1" ? "01" : wSit == "2" ? "02" : wSit;
  n.wNomeCidNota = V("NFSServicoMunicipioNome");
  n.wCodCidNota = CidadeII(FOnTrataCidade, n.wNomeCidNota);
  n.wUFNota = V("NFSServicoMunicipioUF");
  n.wCodAtvSer = fStringXML(S, "NFSServicoCodigo");
  n.wProduto = FProduto;
  n.wDtAnulacao = LeDataOpcionalCampo("NFSCancelamentoData", V("NFSCancelamentoData"), fdAnoMesDia);
  if (FZerarCanc && n.wSitucaoSped == "02") {
    n.pCancelaNFSe();
    prNotas.Obtem(ChaveNotaNFSe(n.wFornecedor, n.wNrDocInicial)) = std::move(n);
    return;
  }
  n.wAliqISSQN = fValorElementoNFSe(S, "NFSServicoAliquotaISS", cNumeroIISEGISS, beNomeCompleto);
  n.wBaseISSQN = fValorElementoNFSe(S, "NFSServicoBaseCalculo", cNumeroIISEGISS, beNomeCompleto);
  n.wValorISSQN = fValorElementoNFSe(S, "NFSServicoValorISS", cNumeroIISEGISS, beNomeCompleto);
  n.wVlrDeducoes = fValorElementoNFSe(S, "NFSServicoValorDeducao", cNumeroIISEGISS, beNomeCompleto);
  n.wValorIRRF = fValorElementoNFSe(N, "NFSValorIR", cNumeroIISEGISS, beNomeCompleto);
  n.wVlrPISRet = fValorElementoNFSe(N, "NFSValorPIS", cNumeroIISEGISS, beNomeCompleto);
  n.wVlrCofinsRet = fValorElementoNFSe(N, "NFSValorCOFINS", cNumeroIISEGISS, beNomeCompleto);
  n.wVlrCSLLRet = fValorElementoNFSe(N, "NFSValorCSLL", cNumeroIISEGISS, beNomeCompleto);
  n.wVlrINSS = fValorElementoNFSe(N, "NFSValorINSS", cNumeroIISEGISS, beNomeCompleto);
  n.wVlrDesconto = fValorElementoNFSe(N, "NFSValorTotalDescontoIncondicionado", cNumeroIISEGISS, beNomeCompleto);
  n.wSerie = FSerie;
  n.wESpecie = "NFS-e";
  n.wVlrContabil = fValorElementoNFSe(S, "NFSServicoValor", cNumeroIISEGISS, beNomeCompleto);
  pSaldoBaseNFSe(n, FLancarIsentas, true);
  prNotas.Obtem(ChaveNotaNFSe(n.wFornecedor, n.wNrDocInicial)) = std::move(n);
}

namespace uObjNFSeImport_iiSEGISS_ {
const bool gRegistro = (RegisterComponentClass<TObjNFSEImport_iiSEGISS>(),
                        RegisterComponentClass<TObjNFSeImport_SYSISSONLINE>(), true);
}  // namespace uObjNFSeImport_iiSEGISS_

}  // namespace escrita
