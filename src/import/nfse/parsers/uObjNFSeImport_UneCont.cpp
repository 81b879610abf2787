#include "import/nfse/parsers/uObjNFSeImport_UneCont.h"

#include "platform/enlace/Funcoes_Unificado.h"
#include "platform/kvt/XMLX.h"
#include "platform/rtl/StrUtils.h"
#include "platform/rtl/SysUtils.h"

namespace escrita {

namespace uObjNFSeImport_UneCont_ {


std::string TxtUne(const TXMLX_Node* n, std::string_view prNome) { return TextoFilhoXML(n, prNome); }
Currency ValUne(const TXMLX_Node* n, std::string_view prNome) {
  return LeValorCampo(prNome, TxtUne(n, prNome), TObjNFSeImport_UneCont::cNumero);
}
// A rate as a percentage, written as a fraction, a percentage or in hundredths.
Currency AliqUne(const TXMLX_Node* n, std::string_view prNome) {
  return LeAliquotaCampo(prNome, TxtUne(n, prNome), TObjNFSeImport_UneCont::cNumero, faCentesimosFracaoOuPercentual);
}
int IntUne(const TXMLX_Node* n, std::string_view prNome) { return StrToIntDef(TxtUne(n, prNome), 0); }
TXMLX_Node* FilhoUne(const TXMLX_Node* n, std::string_view prNome) { return n ? n->GetChildByName(prNome) : nullptr; }
TXMLX_Node* AbaixoUne(const TXMLX_Node* n, std::string_view prNome) { return n ? n->GetFirstNodeName(prNome) : nullptr; }

bool DataComTracosUne(const std::string& d) { return Length(d) > 9 && Copy(d, 5, 1) == "-" && Copy(d, 8, 1) == "-"; }

}  // namespace uObjNFSeImport_UneCont_

using namespace uObjNFSeImport_UneCont_;

TObjNFSeImport_UneCont::TObjNFSeImport_UneCont(TComponent* prOwner) : TObjNFSeImportXMLX(prOwner) {
  FFormatoImp = tfXML;
  FNodeXML = "NFe";
}

bool TObjNFSeImport_UneCont::fReconheceArquivo(std::string_view t) {
  return t.find("codigoverificador") != std::string_view::npos && t.find("numeronfe") != std::string_view::npos &&
         t.find("nfe") != std::string_view::npos;
}


std::string TObjNFSeImport_UneCont::ExtrairDataDDMMAAAA(std::string_view prCampo, const std::string& d) {
  const std::string w = LeDataOpcionalCampo(prCampo, d, fdAnoMesDia);
  return w.empty() ? w : w.substr(6, 2) + "/" + w.substr(4, 2) + "/" + w.substr(0, 4);
}

void TObjNFSeImport_UneCont::pAdicionaNotaXML(TXMLX_Node* n, TListaNotasNFSe& prNotas,
                                              TListaNotasNFSe& /*prCanceladas*/, TListaPessoasNFSe& prPessoas) {
  if (!n) return;
  TXMLX_Node* prest = FilhoUne(n, "Prestador");
  TXMLX_Node* tom = FilhoUne(n, "Tomador");
  TXMLX_Node* wInsalubridade = FilhoUne(n, "ServicosInsalubridadeINSS");
  TXMLX_Node* wPagamentos = FilhoUne(n, "Pagamento");
  TXMLX_Node* wIBSCBS = FilhoUne(n, "IBSCBS");
  TXMLX_Node* wDPS = AbaixoUne(FilhoUne(n, "DPS"), "IBSCBS");
  const std::string wDocPrest = TxtUne(prest, "CnpjCpf"), wDocTom = TxtUne(tom, "CnpjCpf");
  FNotaAtual = TxtUne(n, "NumeroNFe");
  TTipoNota wTipo = tnNaoPertence;
  if (!fIsCNPJCPFArquivoValido(wDocPrest, wDocTom, wTipo)) return;
  const bool wEmitida = wTipo == tnEmitida;
  const std::string wDocPart = wEmitida ? wDocTom : wDocPrest;

  // The note is filled aside and kept once read whole: a field that does not read leaves nothing,
  // and a key met again is read afresh.
  const std::string wChave = TxtUne(n, "NumeroNFe") + TxtUne(n, "CodigoVerificador") + wDocPart;
  TNF_SERV r;
  TCLIENTES_FORNECEDORES& p = prPessoas.Obtem(wDocPart);
  const TCLIENTES_FORNECEDORES wAnterior = p;
  if (!wEmitida) {
    p.bdCNPJCPF = TxtUne(prest, "CnpjCpf");
    p.bdNOME = TxtUne(prest, "RazaoSocialNome");
    p.bdCODCID = TxtUne(prest, "MunicipioId");
    p.bdUF = TxtUne(prest, "UfId");
    p.bdAPELIDO = TxtUne(prest, "NomeFantasia");
    p.bdENDERECO = TxtUne(prest, "Logradouro") + " - " + TxtUne(prest, "Numero");
    p.bdCOMPLEMENTO = TxtUne(prest, "Complemento");
    p.bdBAIRRO = TxtUne(prest, "Bairro");
    p.bdCEP = TxtUne(prest, "Cep");
  } else {
    p.bdCNPJCPF = TxtUne(tom, "CnpjCpf");
    p.bdNOME = TxtUne(tom, "RazaoSocialNome");
    p.bdCODCID = TxtUne(tom, "MunicipioId");
    p.bdUF = TxtUne(tom, "UfId");
    p.bdIM = TxtUne(tom, "InscricaoMunicipal");
  }
  p.CompletaCom(wAnterior);

  r.wFornecedor = wDocPrest;
  r.wIdCliente = wDocTom;
  r.wNrDocInicial = r.wNrDocFinal = TxtUne(n, "NumeroNFe");
  r.wChaveNFSe = TxtUne(n, "CodigoVerificador");
  r.wObservacao = TxtUne(n, "Discriminacao");
  // The dates are written year first ("2024-03-05T10:00:00"); the competence also as its month
  // ("03/2024", the month's last day).
  const std::string wCompetencia = TxtUne(n, "DataCompetenciaNFe");
  r.wDtCompetencia =
      LeDataOpcionalCampo("DataCompetenciaNFe", wCompetencia, Trim(wCompetencia).size() == 7 ? fdMesAno : fdAnoMesDia);
  r.wDtEmissao = FIndexData != 0 ? r.wDtCompetencia : LeDataCampo("DataEmissaoNFe", TxtUne(n, "DataEmissaoNFe"), fdAnoMesDia);
  if (r.wDtEmissao.empty()) LeDataCampo("DataCompetenciaNFe", "", fdAnoMesDia);
  r.wCodCidNota = TxtUne(n, "MunicipioPrestacaoIbge");
  r.wVlrContabil = ValUne(n, "ValorNFe");
  r.wVlrDesconto = ValUne(n, "ValorDescontoIncondicionado");
  r.wVlrBaseINSS = ValUne(n, "BaseCalculoINSS");
  r.wValorISSQN = ValUne(n, "ValorISS");
  r.wBaseISSQN = ValUne(n, "BaseCalculoISS");
  r.wAliqISSQN = AliqUne(n, "AliquotaIss");
  if (TxtUne(n, "ISSRetido") == "1") r.wVlrISSRet = ValUne(n, "ValorISS");
  r.wVlrPISRet = ValUne(n, "ValorPIS");
  r.wCodRecPIS = TxtUne(n, "CodigoDARFPIS");
  r.wVlrCofinsRet = ValUne(n, "ValorCOFINS");
  r.wCodRecCofins = TxtUne(n, "CodigoCOFINS");
  r.wValorIRRF = ValUne(n, "ValorIRRF");
  r.wBaseIRRF = ValUne(n, "BaseCalculoIRRF");
  r.wAliqIRRF = AliqUne(n, "AliquotaIRRF");
  r.wCodRecIR = TxtUne(n, "CodigoDARFIRRF");
  r.wVlrINSS = ValUne(n, "ValorINSS");
  r.wCodRecINSS = TxtUne(n, "CodigoGPS");
  r.wVlrCSLLRet = ValUne(n, "ValorCSLL");
  r.wCodRecCSLL = TxtUne(n, "CodigoCSLL");
  r.wNatRendIRRF = r.wNatRendCSRF = IntUne(n, "NaturezaRendimento");
  r.wCNO = TxtUne(n, "CodigoCNOREINF");
  r.wTipoServicoDed = TxtUne(n, "CodigoREINFINSS");
  r.wIndicativoCPRB = -1;
  if (TXMLX_Node* d = AbaixoUne(n, "DesoneracaoFolhaINSS")) r.wIndicativoCPRB = StrToIntDef(Trim(d->FValue), 0);
  r.wIndicadorObra = -1;
  if (TXMLX_Node* d = AbaixoUne(n, "IndicativoObra")) r.wIndicadorObra = StrToIntDef(Trim(d->FValue), 0);
  r.wAliqAdicional = AliqUne(n, "AliquotaAdicionalINSS");
  if (wInsalubridade) {
    r.wValorInsalub15 = ValUne(wInsalubridade, "ValorServicosInsalubre15");
    r.wValorInsalub20 = ValUne(wInsalubridade, "ValorServicosInsalubre20");
    r.wValorInsalub25 = ValUne(wInsalubridade, "ValorServicosInsalubre25");
  }

  if (!TxtUne(n, "DataCancelamento").empty()) {
    r.wSitDocumento = "C";
    r.wSITDOCSPED = 2;
    r.wSitucaoSped = "02";
    r.wTipoNFGISS = "2";
    r.wTipoRecolhimento = "C";
    r.wSitTrib = "C";
    r.wObservacao = "NFS-e cancelada";
    r.wVlrContabil = Currency();
  }
  if (FilhoUne(n, "CodigoServicoMunicipal")) r.wCodAtvUnico = TxtUne(n, "CodigoServicoMunicipal");
  if (FilhoUne(n, "CodigoItemLei116")) r.wCodAtv = TxtUne(n, "CodigoItemLei116");
  if (FilhoUne(n, "CodigoAtividade")) r.wCodServ = TxtUne(n, "CodigoAtividade");
  if (FilhoUne(n, "CodigoServico")) r.wCodAtvSer = TxtUne(n, "CodigoServico");

  // The plan: each installment in turn on the note record, numbered from 1.
  if (wPagamentos) {
    r.wQtdeParcelas = IntUne(wPagamentos, "NumeroParcelas");
    if (TXMLX_Node* l = FilhoUne(wPagamentos, "ListaParcela")) {
      int wNumero = 0;
      for (TXMLX_Node* c : l->Children()) {
        if (!SameText(c->FTagName, "Parcela")) continue;
        r.wNumeroParcela = std::to_string(++wNumero);
        r.wValorParcela = ValUne(c, "ValorParcela");
        r.wDataVencParc = ExtrairDataDDMMAAAA("DataPagamento", TxtUne(c, "DataPagamento"));
        r.wDataBaixa = ExtrairDataDDMMAAAA("DataBaixa", TxtUne(c, "DataBaixa"));
        r.wValorDesconto = ValUne(c, "ValorDesconto");
        r.wValorJuros = ValUne(c, "ValorJuros");
        r.wValorMulta = ValUne(c, "ValorMulta");
        r.wValorPago = ValUne(c, "ValorPago");
        r.wCondicao = "P";
        if (FOnParcelamento) FOnParcelamento(r, p, wEmitida ? 1 : 0);
      }
    }
  }
  r.wNBS = IntUne(n, "CodigoNBS");

  if (!wIBSCBS) {
    prNotas.Obtem(wChave) = std::move(r);
    return;
  }
  auto Dec = [](const TXMLX_Node* x, std::string_view prNome) { return LeValorCampo(prNome, TxtUne(x, prNome), cNumero); };
  TXMLX_Node* g = nullptr;
  if (wDPS) {
    r.wIndOp = IntUne(wDPS, "cIndOp");
    g = FilhoUne(FilhoUne(FilhoUne(wDPS, "valores"), "trib"), "gIBSCBS");
    if (g) {
      r.wcClassTrib = TxtUne(g, "cClassTrib");
      r.wCSTIBSCBS = Copy(r.wcClassTrib, 1, 3);
    }
  }
  r.wLocalidade = IntUne(wIBSCBS, "cLocalidadeIncid");
  if (TXMLX_Node* v = AbaixoUne(wIBSCBS, "valores")) {
    r.wBCIBSCBS = Dec(v, "vBC");
    if (TXMLX_Node* m = AbaixoUne(v, "mun")) {
      r.wIBSMunReducao = Dec(m, "pRedAliqMun");
      r.wIBSMunAliqVigente = Dec(m, "pIBSMun");
      r.wIBSMunAliqAplicada = Dec(m, "pAliqEfetMun");
    }
  }
  TXMLX_Node* wTot = AbaixoUne(wIBSCBS, "totCIBS");
  TXMLX_Node* wGIBS = AbaixoUne(wTot, "gIBS");
  TXMLX_Node* gDif = AbaixoUne(g, "gDif");
  if (TXMLX_Node* t = AbaixoUne(wGIBS, "gIBSMunTot")) {
    r.wIBSMunValor = Dec(t, "vIBSMun");
    r.wIBSMunDiferimento = Dec(t, "vDifMun");
    if (gDif) r.wIBSMunAliqDif = Dec(gDif, "pDifMun");
  }
  if (TXMLX_Node* u = AbaixoUne(AbaixoUne(wIBSCBS, "valores"), "uf")) {
    r.wIBSUFAliqVigente = Dec(u, "pIBSUF");
    r.wIBSUFReducao = Dec(u, "pRedAliqUF");
    r.wIBSUFAliqAplicada = Dec(u, "pAliqEfetUF");
  }
  if (TXMLX_Node* t = AbaixoUne(wGIBS, "gIBSUFTot")) {
    r.wIBSUFValor = Dec(t, "vIBSUF");
    r.wIBSUFDiferimento = Dec(t, "vDifUF");
    if (gDif) r.wIBSUFAliqDiferimento = Dec(gDif, "pDifUF");
  }
  if (TXMLX_Node* f = AbaixoUne(AbaixoUne(wIBSCBS, "valores"), "fed")) {
    r.wCBSAliqVigente = Dec(f, "pCBS");
    r.wCBSReducao = Dec(f, "pRedAliqCBS");
    r.wCBSAliqAplicada = Dec(f, "pAliqEfetCBS");
  }
  TXMLX_Node* wGCBS = AbaixoUne(wTot, "gCBS");
  if (wGCBS) {
    r.wCBSValor = Dec(wGCBS, "vCBS");
    r.wCBSDiferimento = Dec(wGCBS, "vDifCBS");
    if (gDif) r.wCBSAliqDiferimento = Dec(gDif, "pDifCBS");
  }
  if (g) r.wCODCredPres = IntUne(g, "cCredPres");
  if (TXMLX_Node* c = AbaixoUne(wGCBS, "gCBSCredPres")) {
    r.wCBSCredPresAliq = Dec(c, "pCredPresCBS");
    r.wCBSCredPresValor = Dec(c, "vCredPresCBS");
  }
  if (TXMLX_Node* c = AbaixoUne(wGIBS, "gIBSCredPres")) {
    r.wIBSCredPresAliq = Dec(c, "pCredPresIBS");
    r.wIBSCredPresValor = Dec(c, "vCredPresIBS");
  }
  prNotas.Obtem(wChave) = std::move(r);
}

namespace uObjNFSeImport_UneCont_ {

const bool gRegistro = (RegisterComponentClass<TObjNFSeImport_UneCont>(), true);
}  // namespace uObjNFSeImport_UneCont_

}  // namespace escrita
