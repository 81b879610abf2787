#include "platform/kvt/dao/NF_SERV.h"

#include <nlohmann/json.hpp>

namespace escrita {

namespace NF_SERV_ {

// A JSON object of the record's fields, from its field list.
template <class R, class L>
std::string ObjetoJSON(const R& prRegistro, const L& prCampos) {
  nlohmann::ordered_json j = nlohmann::ordered_json::object();
  for (const auto& c : prCampos) {
    std::visit(
        [&](auto m) {
          using T = std::decay_t<decltype(prRegistro.*m)>;
          if constexpr (std::is_same_v<T, Currency>)
            j[c.Nome] = (prRegistro.*m).ToDouble();
          else
            j[c.Nome] = prRegistro.*m;
        },
        c.Membro);
  }
  return j.dump();
}

}  // namespace NF_SERV_

const std::vector<TCampoNF_SERV>& CamposNF_SERV() {
  static const std::vector<TCampoNF_SERV> w{
    {"wIdCliente", &TNF_SERV::wIdCliente, true},
    {"wCodCidNota", &TNF_SERV::wCodCidNota, true},
    {"wNomeCidNota", &TNF_SERV::wNomeCidNota, true},
    {"wUFNota", &TNF_SERV::wUFNota, true},
    {"wDtEmissao", &TNF_SERV::wDtEmissao, true},
    {"wDtEmissaoRPS", &TNF_SERV::wDtEmissaoRPS, true},
    {"wNrDocInicial", &TNF_SERV::wNrDocInicial, true},
    {"wNrDocFinal", &TNF_SERV::wNrDocFinal, true},
    {"wESpecie", &TNF_SERV::wESpecie, true},
    {"wSerie", &TNF_SERV::wSerie, true},
    {"wVlrContabil", &TNF_SERV::wVlrContabil, true},
    {"wBaseISSQN", &TNF_SERV::wBaseISSQN, true},
    {"wAliqISSQN", &TNF_SERV::wAliqISSQN, true},
    {"wValorISSQN", &TNF_SERV::wValorISSQN, true},
    {"wObservacao", &TNF_SERV::wObservacao, true},
    {"wBaseIRRF", &TNF_SERV::wBaseIRRF, true},
    {"wAliqIRRF", &TNF_SERV::wAliqIRRF, true},
    {"wValorIRRF", &TNF_SERV::wValorIRRF, true},
    {"wCondicao", &TNF_SERV::wCondicao, true},
    {"wCtaCredito", &TNF_SERV::wCtaCredito, true},
    {"wCtaDebito", &TNF_SERV::wCtaDebito, true},
    {"wReducISSQN", &TNF_SERV::wReducISSQN, true},
    {"wVlrIsentas", &TNF_SERV::wVlrIsentas, true},
    {"wVlrOutras", &TNF_SERV::wVlrOutras, true},
    {"wVlrINSS", &TNF_SERV::wVlrINSS, true},
    {"wTipoAliq", &TNF_SERV::wTipoAliq, true},
    {"wTipoRecolhimento", &TNF_SERV::wTipoRecolhimento, true},
    {"wTipoLancSP", &TNF_SERV::wTipoLancSP, true},
    {"wFornecedor", &TNF_SERV::wFornecedor, true},
    {"wUFForneceddor", &TNF_SERV::wUFForneceddor, true},
    {"wVlrAcresIR", &TNF_SERV::wVlrAcresIR, true},
    {"wCodServ", &TNF_SERV::wCodServ, true},
    {"wCodAtv", &TNF_SERV::wCodAtv, true},
    {"wVlrMateriais", &TNF_SERV::wVlrMateriais, true},
    {"wVlrSubEmpreitada", &TNF_SERV::wVlrSubEmpreitada, true},
    {"wTipoObs", &TNF_SERV::wTipoObs, true},
    {"wCFOP", &TNF_SERV::wCFOP, true},
    {"wVlrPISRet", &TNF_SERV::wVlrPISRet, true},
    {"wVlrCofinsRet", &TNF_SERV::wVlrCofinsRet, true},
    {"wVlrCSLLRet", &TNF_SERV::wVlrCSLLRet, true},
    {"wCST", &TNF_SERV::wCST, true},
    {"wCFPS", &TNF_SERV::wCFPS, true},
    {"wTipoJoinv", &TNF_SERV::wTipoJoinv, true},
    {"wSituacaoISS", &TNF_SERV::wSituacaoISS, true},
    {"wVlrISSRet", &TNF_SERV::wVlrISSRet, true},
    {"wCodAtvSer", &TNF_SERV::wCodAtvSer, true},
    {"wCodTribMun", &TNF_SERV::wCodTribMun, true},
    {"wCodRecPIS", &TNF_SERV::wCodRecPIS, true},
    {"wCodRecCofins", &TNF_SERV::wCodRecCofins, true},
    {"wCodRecCSLL", &TNF_SERV::wCodRecCSLL, true},
    {"wCodRecIR", &TNF_SERV::wCodRecIR, false},
    {"wModDocumento", &TNF_SERV::wModDocumento, true},
    {"wCFOPMS", &TNF_SERV::wCFOPMS, true},
    {"wIndicador", &TNF_SERV::wIndicador, true},
    {"wVlrLocacao", &TNF_SERV::wVlrLocacao, true},
    {"wTipoNFGISS", &TNF_SERV::wTipoNFGISS, true},
    {"wSitDocumento", &TNF_SERV::wSitDocumento, true},
    {"wValidacao", &TNF_SERV::wValidacao, true},
    {"wVlrPIS_LR", &TNF_SERV::wVlrPIS_LR, true},
    {"wVlrCofins_LR", &TNF_SERV::wVlrCofins_LR, true},
    {"wCFOP_StaMaria", &TNF_SERV::wCFOP_StaMaria, true},
    {"wTipoDoc", &TNF_SERV::wTipoDoc, true},
    {"wSitTrib", &TNF_SERV::wSitTrib, true},
    {"wVlrDeducoes", &TNF_SERV::wVlrDeducoes, true},
    {"wIdentSer", &TNF_SERV::wIdentSer, true},
    {"wTibutacaoNF", &TNF_SERV::wTibutacaoNF, true},
    {"wSitucaoSped", &TNF_SERV::wSitucaoSped, true},
    {"wDtExecucaoServ", &TNF_SERV::wDtExecucaoServ, true},
    {"wChaveNFSe", &TNF_SERV::wChaveNFSe, true},
    {"wTipDocPOA", &TNF_SERV::wTipDocPOA, true},
    {"wProduto", &TNF_SERV::wProduto, true},
    {"wTipoLancISSQN", &TNF_SERV::wTipoLancISSQN, true},
    {"wTipoNat", &TNF_SERV::wTipoNat, true},
    {"wRespDMED", &TNF_SERV::wRespDMED, true},
    {"wCPFRespDMED", &TNF_SERV::wCPFRespDMED, true},
    {"wMotivoCancel", &TNF_SERV::wMotivoCancel, true},
    {"wBaseLegal", &TNF_SERV::wBaseLegal, true},
    {"wSeqRecibo", &TNF_SERV::wSeqRecibo, true},
    {"wNotaAvulsa", &TNF_SERV::wNotaAvulsa, true},
    {"wDescServico", &TNF_SERV::wDescServico, true},
    {"wTipoNotaITJ", &TNF_SERV::wTipoNotaITJ, true},
    {"wCodAtvCPRB", &TNF_SERV::wCodAtvCPRB, true},
    {"wTipoItem", &TNF_SERV::wTipoItem, true},
    {"wDtAnulacao", &TNF_SERV::wDtAnulacao, true},
    {"wIndLocalServ", &TNF_SERV::wIndLocalServ, true},
    {"wTributacaoNF2", &TNF_SERV::wTributacaoNF2, true},
    {"wInscMunicipio", &TNF_SERV::wInscMunicipio, true},
    {"wInscEstadual", &TNF_SERV::wInscEstadual, true},
    {"wSemComObra", &TNF_SERV::wSemComObra, true},
    {"wNFSeSubs", &TNF_SERV::wNFSeSubs, true},
    {"wNumAIDF", &TNF_SERV::wNumAIDF, true},
    {"wAnoAIDF", &TNF_SERV::wAnoAIDF, true},
    {"wTipoAnulacao", &TNF_SERV::wTipoAnulacao, true},
    {"wNFSeNova", &TNF_SERV::wNFSeNova, true},
    {"wNrContaPalhoca", &TNF_SERV::wNrContaPalhoca, true},
    {"wPagLivroSP", &TNF_SERV::wPagLivroSP, true},
    {"wConstCivil", &TNF_SERV::wConstCivil, true},
    {"wVlrNFDeducoes", &TNF_SERV::wVlrNFDeducoes, true},
    {"wRecImpPalhoca", &TNF_SERV::wRecImpPalhoca, true},
    {"wCodAtvUnico", &TNF_SERV::wCodAtvUnico, true},
    {"wVlrDesconto", &TNF_SERV::wVlrDesconto, true},
    {"wVlrDescontoTotal", &TNF_SERV::wVlrDescontoTotal, true},
    {"wVlrDescCondicionado", &TNF_SERV::wVlrDescCondicionado, true},
    {"wChaveValidacao", &TNF_SERV::wChaveValidacao, true},
    {"wNatOPSer", &TNF_SERV::wNatOPSer, true},
    {"wEMITENTE", &TNF_SERV::wEMITENTE, true},
    {"wMODDOCSPED", &TNF_SERV::wMODDOCSPED, true},
    {"wCHAVEDFEDOCSPED", &TNF_SERV::wCHAVEDFEDOCSPED, true},
    {"wSITDOCSPED", &TNF_SERV::wSITDOCSPED, true},
    {"wQtdCancelada", &TNF_SERV::wQtdCancelada, true},
    {"wDtCompetencia", &TNF_SERV::wDtCompetencia, true},
    {"wCodObra", &TNF_SERV::wCodObra, false},
    {"wAliqCofins", &TNF_SERV::wAliqCofins, false},
    {"wAliqPis", &TNF_SERV::wAliqPis, false},
    {"wBcPis", &TNF_SERV::wBcPis, false},
    {"wBcCofins", &TNF_SERV::wBcCofins, false},
    {"wVlrCofins", &TNF_SERV::wVlrCofins, false},
    {"wVlrPis", &TNF_SERV::wVlrPis, false},
    {"wCSTPis", &TNF_SERV::wCSTPis, false},
    {"wCSTCofins", &TNF_SERV::wCSTCofins, false},
    {"wVariasBases", &TNF_SERV::wVariasBases, false},
    {"wTerceiroEx", &TNF_SERV::wTerceiroEx, false},
    {"wIDCNAE", &TNF_SERV::wIdCNAE, true},
    {"wQtdeParcelas", &TNF_SERV::wQtdeParcelas, false},
    {"wNumeroParcela", &TNF_SERV::wNumeroParcela, false},
    {"wValorParcela", &TNF_SERV::wValorParcela, false},
    {"wNatRendIRRF", &TNF_SERV::wNatRendIRRF, false},
    {"wNatRendCSRF", &TNF_SERV::wNatRendCSRF, false},
    {"wIndicadorObra", &TNF_SERV::wIndicadorObra, false},
    {"wCNO", &TNF_SERV::wCNO, false},
    {"wVlrBaseINSS", &TNF_SERV::wVlrBaseINSS, false},
    {"wDataVencParc", &TNF_SERV::wDataVencParc, false},
    {"wDataBaixa", &TNF_SERV::wDataBaixa, false},
    {"wValorDesconto", &TNF_SERV::wValorDesconto, false},
    {"wValorJuros", &TNF_SERV::wValorJuros, false},
    {"wValorMulta", &TNF_SERV::wValorMulta, false},
    {"wValorPago", &TNF_SERV::wValorPago, false},
    {"wTipoServicoDed", &TNF_SERV::wTipoServicoDed, false},
    {"wIndicativoCPRB", &TNF_SERV::wIndicativoCPRB, false},
    {"wTipoDocSP", &TNF_SERV::wTipoDocSP, true},
    {"wNrRPSInicial", &TNF_SERV::wNrRPSInicial, true},
    {"wNrRPSFinal", &TNF_SERV::wNrRPSFinal, true},
    {"wAliqAdicional", &TNF_SERV::wAliqAdicional, false},
    {"wValorInsalub15", &TNF_SERV::wValorInsalub15, false},
    {"wValorInsalub20", &TNF_SERV::wValorInsalub20, false},
    {"wValorInsalub25", &TNF_SERV::wValorInsalub25, false},
    {"wCodRecINSS", &TNF_SERV::wCodRecINSS, false},
    {"wNBS", &TNF_SERV::wNBS, false},
    {"wIndFinal", &TNF_SERV::wIndFinal, false},
    {"wIndOp", &TNF_SERV::wIndOp, false},
    {"wLocalidade", &TNF_SERV::wLocalidade, false},
    {"wcClassTrib", &TNF_SERV::wcClassTrib, false},
    {"wCSTIBSCBS", &TNF_SERV::wCSTIBSCBS, false},
    {"wBCIBSCBS", &TNF_SERV::wBCIBSCBS, false},
    {"wIBSMunReducao", &TNF_SERV::wIBSMunReducao, false},
    {"wIBSMunAliqVigente", &TNF_SERV::wIBSMunAliqVigente, false},
    {"wIBSMunAliqAplicada", &TNF_SERV::wIBSMunAliqAplicada, false},
    {"wIBSMunValor", &TNF_SERV::wIBSMunValor, false},
    {"wIBSMunAliqDif", &TNF_SERV::wIBSMunAliqDif, false},
    {"wIBSMunDiferimento", &TNF_SERV::wIBSMunDiferimento, false},
    {"wIBSUFReducao", &TNF_SERV::wIBSUFReducao, false},
    {"wIBSUFAliqVigente", &TNF_SERV::wIBSUFAliqVigente, false},
    {"wIBSUFAliqAplicada", &TNF_SERV::wIBSUFAliqAplicada, false},
    {"wIBSUFValor", &TNF_SERV::wIBSUFValor, false},
    {"wIBSUFAliqDiferimento", &TNF_SERV::wIBSUFAliqDiferimento, false},
    {"wIBSUFDiferimento", &TNF_SERV::wIBSUFDiferimento, false},
    {"wCBSReducao", &TNF_SERV::wCBSReducao, false},
    {"wCBSAliqVigente", &TNF_SERV::wCBSAliqVigente, false},
    {"wCBSAliqAplicada", &TNF_SERV::wCBSAliqAplicada, false},
    {"wCBSValor", &TNF_SERV::wCBSValor, false},
    {"wCBSAliqDiferimento", &TNF_SERV::wCBSAliqDiferimento, false},
    {"wCBSDiferimento", &TNF_SERV::wCBSDiferimento, false},
    {"wCODCredPres", &TNF_SERV::wCODCredPres, false},
    {"wIBSCredPresAliq", &TNF_SERV::wIBSCredPresAliq, false},
    {"wIBSCredPresValor", &TNF_SERV::wIBSCredPresValor, false},
    {"wCBSCredPresAliq", &TNF_SERV::wCBSCredPresAliq, false},
    {"wCBSCredPresValor", &TNF_SERV::wCBSCredPresValor, false},
  };
  return w;
}

const std::vector<TCampoCLIENTES_FORNECEDORES>& CamposCLIENTES_FORNECEDORES() {
  static const std::vector<TCampoCLIENTES_FORNECEDORES> w{
    {"bdPARTICIPANTE", &TCLIENTES_FORNECEDORES::bdPARTICIPANTE},
    {"bdEHCLIENTE", &TCLIENTES_FORNECEDORES::bdEHCLIENTE},
    {"bdEHFORNECEDOR", &TCLIENTES_FORNECEDORES::bdEHFORNECEDOR},
    {"bdCHAVE", &TCLIENTES_FORNECEDORES::bdCHAVE},
    {"bdTIPOPESSOA", &TCLIENTES_FORNECEDORES::bdTIPOPESSOA},
    {"bdCNPJCPF", &TCLIENTES_FORNECEDORES::bdCNPJCPF},
    {"bdAPELIDO", &TCLIENTES_FORNECEDORES::bdAPELIDO},
    {"bdNOME", &TCLIENTES_FORNECEDORES::bdNOME},
    {"bdENDERECO", &TCLIENTES_FORNECEDORES::bdENDERECO},
    {"bdCEP", &TCLIENTES_FORNECEDORES::bdCEP},
    {"bdFONE", &TCLIENTES_FORNECEDORES::bdFONE},
    {"bdFAX", &TCLIENTES_FORNECEDORES::bdFAX},
    {"bdCOMPLEMENTO", &TCLIENTES_FORNECEDORES::bdCOMPLEMENTO},
    {"bdBAIRRO", &TCLIENTES_FORNECEDORES::bdBAIRRO},
    {"bdCODCID", &TCLIENTES_FORNECEDORES::bdCODCID},
    {"bdNOMCID", &TCLIENTES_FORNECEDORES::bdNOMCID},
    {"bdUF", &TCLIENTES_FORNECEDORES::bdUF},
    {"bdIE", &TCLIENTES_FORNECEDORES::bdIE},
    {"bdIM", &TCLIENTES_FORNECEDORES::bdIM},
    {"bdDTCADASTRO", &TCLIENTES_FORNECEDORES::bdDTCADASTRO},
    {"bdENQFEDERAL", &TCLIENTES_FORNECEDORES::bdENQFEDERAL},
    {"bdINSCSUFRAMA", &TCLIENTES_FORNECEDORES::bdINSCSUFRAMA},
    {"bdPAIS", &TCLIENTES_FORNECEDORES::bdPAIS},
    {"bdEMAIL", &TCLIENTES_FORNECEDORES::bdEMAIL},
    {"bdCONTA", &TCLIENTES_FORNECEDORES::bdCONTA},
  };
  return w;
}

void TNF_SERV::pCancelaNFSe() {
  for (const TCampoNF_SERV& c : CamposNF_SERV())
    if (auto m = std::get_if<Currency TNF_SERV::*>(&c.Membro)) this->**m = Currency();
}

void TNF_SERV::pAddValoresISSQNSemBase(Currency prValor, Currency prAliquota, Currency prValorISS, Currency prDeducoes,
                                       Currency prDesconto) {
  wVlrContabil += prValor;
  wAliqISSQN = prAliquota;
  wValorISSQN += prValorISS;
  wVlrDeducoes += prDeducoes;
  wVlrDesconto += prDesconto;
}

std::string TNF_SERV::fReturnObjectToJSon() const { return NF_SERV_::ObjetoJSON(*this, CamposNF_SERV()); }

std::string TCLIENTES_FORNECEDORES::fReturnObjectToJSon() const {
  return NF_SERV_::ObjetoJSON(*this, CamposCLIENTES_FORNECEDORES());
}

void TCLIENTES_FORNECEDORES::CompletaCom(const TCLIENTES_FORNECEDORES& prAnterior) {
  auto Vazio = [](const std::string& t) { return t.find_first_not_of(" ,\t") == std::string::npos; };
  // A city code of zeros is the readers' "no city found": a code an earlier note gave stays.
  auto SemCidade = [](const std::string& t) { return t.find_first_not_of(" 0") == std::string::npos; };
  for (const TCampoCLIENTES_FORNECEDORES& c : CamposCLIENTES_FORNECEDORES()) {
    if (auto* m = std::get_if<std::string TCLIENTES_FORNECEDORES::*>(&c.Membro)) {
      const std::string &wAgora = this->**m, &wAntes = prAnterior.**m;
      if ((Vazio(wAgora) && !Vazio(wAntes)) ||
          (*m == &TCLIENTES_FORNECEDORES::bdCODCID && SemCidade(wAgora) && !SemCidade(wAntes)))
        this->**m = wAntes;
    } else if (auto* b = std::get_if<bool TCLIENTES_FORNECEDORES::*>(&c.Membro)) {
      this->**b = this->**b || prAnterior.**b;  // a client of one note and supplier of another is both
    }
  }
}

}  // namespace escrita
